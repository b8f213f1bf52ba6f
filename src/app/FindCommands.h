// FindCommands: the main window's find commands are members of Tmaindlg
// (Unit1.h); here are the two settings of the picture search that tests
// change.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

// How long a picture search runs before it shows its progress.
extern std::chrono::milliseconds PictureSearchProgressDelay;

// Called on the search's own thread before each file with the number of
// files done, when set.
extern std::function<void(std::size_t done)> PictureSearchStep;
