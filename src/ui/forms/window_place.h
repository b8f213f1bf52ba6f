// A window's size and place kept in a section of a settings file, as
// Width, Height, Left and Top, and kept within the screens there are now.
// For the windows of today's desktop that remember where the user put them;
// the classic windows keep none. And where such a window opens beside the
// window it serves, leaving the part of that window the user works in
// clear.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <string>

class QWidget;

namespace pixmoor::ui {

// The greatest side and offset taken from the file; anything beyond is
// not a place a window was ever closed at.
inline constexpr int kMaxStoredSide = 16384;

struct StoredPlace {
    std::optional<QSize> size;     // at least `least`, within a screen
    std::optional<QPoint> topLeft; // on a screen; never where the compositor places windows
};

// Whether the window system places every window itself (Wayland): a place
// asked for means nothing there, so none is read or kept.
bool compositorPlacesWindows();

// What `file` keeps in `section`; nothing of what is missing or out of
// bounds. An empty file name keeps nothing. What is kept is taken within
// the screens there are now (keptWithinScreens): a screen unplugged since,
// or a value edited by hand, never puts a window where no one sees it, nor
// costs the memory of a window larger than any screen.
StoredPlace readWindowPlace(const std::string& file, const char* section, QSize least);

// The available areas of the screens there are now, the primary first.
QList<QRect> screenAreas();

// `window` no larger than the area it overlaps most (of `areas`; the
// first where it overlaps none) and moved into it as little as it takes.
// Unchanged where there are no areas.
QRect keptWithinScreens(const QRect& window, const QList<QRect>& areas);

// Where a window opens beside the window it serves, all as frame rectangles
// on one screen's available `area`. The window wants `wanted`, and is of use
// from `least` on. It goes `gap` pixels to the right of, below, to the left
// of or above `owner`, where the room there takes `least`, the room that
// takes most of `wanted` first; else in the same way beside `keepClear` (the
// part of the owner the user works in), over the rest of the owner; else,
// smaller than `least`, in the largest room beside `keepClear`. Only where
// there is no room at all does it open at the area's top left corner.
QRect placeBeside(const QRect& area, const QRect& owner, const QRect& keepClear, QSize wanted, QSize least,
                  int gap);

// Keeps `window`'s normal size and, where windows are placed by the
// program, its place. Each value is written only when it differs, so a
// window closed where it was opened leaves the file alone.
void writeWindowPlace(const std::string& file, const char* section, const QWidget& window);

}  // namespace pixmoor::ui
