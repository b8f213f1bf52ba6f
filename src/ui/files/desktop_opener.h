// Handing a file to the desktop: opening it in the program the desktop
// keeps for its kind, and showing it in the file manager. The file travels
// as its exact bytes (a file URL, or the path as one argument), never
// through a shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pixmoor::ui {

// Starts a program with arguments and does not wait for it; false when it
// could not be started. Tests put a recorder here.
extern std::function<bool(const std::vector<std::string>& arguments)> startProgram;

// Asks the file manager over D-Bus to show `uri` selected, and calls
// `failed` (later, from the event loop) when no file manager answers.
// Tests put a recorder here.
extern std::function<void(const std::string& uri, std::function<void()> failed)> showItemOverBus;

// Opens the file in the desktop's program for its kind. When the desktop's
// first choice for that kind is `ownEntry` (this program's desktop entry),
// the next program registered for it opens the file instead, so that the
// file never comes back here. Returns an empty text, or what went wrong.
std::string openInDesktop(const std::string& path, const std::string& ownEntry);

// Shows the file selected in the desktop's file manager; where none
// answers, opens its folder instead, and where that cannot be started
// either, says so in a warning box. The box comes later, from the event
// loop, once the file manager's silence is known.
void showInFolder(const std::string& path);

}  // namespace pixmoor::ui
