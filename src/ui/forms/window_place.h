// A window's size and place kept in a section of a settings file, as
// Width, Height, Left and Top. For the windows of today's desktop that
// remember where the user put them; the classic windows keep none.
#pragma once

#include <QPoint>
#include <QSize>

#include <optional>
#include <string>

class QScreen;
class QWidget;

namespace pixmoor::ui {

// The greatest side and offset taken from the file; anything beyond is
// not a place a window was ever closed at.
inline constexpr int kMaxStoredSide = 16384;

struct StoredPlace {
    std::optional<QSize> size;     // at least `least`, at most kMaxStoredSide
    std::optional<QPoint> topLeft; // never where the compositor places windows
};

// Whether the window system places every window itself (Wayland): a place
// asked for means nothing there, so none is read or kept.
bool compositorPlacesWindows();

// What `file` keeps in `section`; nothing of what is missing or out of
// bounds. An empty file name keeps nothing.
StoredPlace readWindowPlace(const std::string& file, const char* section, QSize least);

// Keeps `window`'s normal size and, where windows are placed by the
// program, its place. Each value is written only when it differs, so a
// window closed where it was opened leaves the file alone.
void writeWindowPlace(const std::string& file, const char* section, const QWidget& window);

// Where a window's frame of `frame` size, wanted at `topLeft`, stands whole
// on the available area of `screen` (its top left kept on it where the
// frame is larger); `topLeft` for no screen.
QPoint keptOnScreen(QPoint topLeft, QSize frame, const QScreen* screen);

}  // namespace pixmoor::ui
