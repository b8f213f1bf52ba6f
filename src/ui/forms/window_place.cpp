// A window's place in its settings section, a number per key, and the
// rules that keep it on a screen and out of the owner's way.
#include "ui/forms/window_place.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "core/settings/profile_file.h"

namespace pixmoor::ui {

namespace {

// The section is read once for all its keys.
std::optional<int> storedNumber(const pixmoor::ProfileSection& stored, const char* key)
{
    const std::string text = stored.read(key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void storeNumber(const std::string& file, const char* section, const pixmoor::ProfileSection& stored,
                 const char* key, int value)
{
    if (storedNumber(stored, key) != value)
        pixmoor::writeProfileString(file, section, key, std::to_string(value));
}

long long areaOf(QSize size)
{
    return size.isEmpty() ? 0 : (long long)size.width() * size.height();
}

// The rooms of `area` to the right of, below, to the left of and above
// `beside`, `gap` pixels off; each holds where the window stands in it.
enum class Side { Right, Below, Left, Above };

struct Room {
    Side side;
    QRect rect;
};

std::array<Room, 4> roomsBeside(const QRect& area, const QRect& beside, int gap)
{
    return {{
        {Side::Right, QRect(QPoint(beside.right() + 1 + gap, area.top()), area.bottomRight())},
        {Side::Below, QRect(QPoint(area.left(), beside.bottom() + 1 + gap), area.bottomRight())},
        {Side::Left, QRect(area.topLeft(), QPoint(beside.left() - 1 - gap, area.bottom()))},
        {Side::Above, QRect(area.topLeft(), QPoint(area.right(), beside.top() - 1 - gap))},
    }};
}

int clampInto(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// A window of `size` in the room: against the side that faces `beside`,
// lined up with its top (or left) edge as far as the room allows.
QRect standIn(const Room& room, QSize size, const QRect& beside)
{
    const QRect& r = room.rect;
    const int y = clampInto(beside.top(), r.top(), r.bottom() + 1 - size.height());
    const int x = clampInto(beside.left(), r.left(), r.right() + 1 - size.width());
    switch (room.side) {
    case Side::Right:
        return QRect(QPoint(r.left(), y), size);
    case Side::Left:
        return QRect(QPoint(r.right() + 1 - size.width(), y), size);
    case Side::Below:
        return QRect(QPoint(x, r.top()), size);
    case Side::Above:
        return QRect(QPoint(x, r.bottom() + 1 - size.height()), size);
    }
    return QRect(r.topLeft(), size);
}

// The room beside `beside` that takes most of `wanted`, of those that take
// `least`; none when none does.
std::optional<QRect> bestRoom(const QRect& area, const QRect& beside, QSize wanted, QSize least, int gap)
{
    std::optional<QRect> best;
    long long bestArea = -1;
    for (const Room& room : roomsBeside(area, beside, gap)) {
        if (room.rect.width() < least.width() || room.rect.height() < least.height())
            continue;
        const QSize size = wanted.boundedTo(room.rect.size());
        if (areaOf(size) > bestArea) {
            bestArea = areaOf(size);
            best = standIn(room, size, beside);
        }
    }
    return best;
}

}  // namespace

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}

QRect keptWithinScreens(const QRect& window, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return window;
    QRect area = areas.front();
    long long most = 0;
    for (const QRect& a : areas)
        if (const long long shared = areaOf(a.intersected(window).size()); shared > most) {
            most = shared;
            area = a;
        }
    const QSize size = window.size().boundedTo(area.size());
    const int left = clampInto(window.left(), area.left(), area.right() + 1 - size.width());
    const int top = clampInto(window.top(), area.top(), area.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}

QRect placeBeside(const QRect& area, const QRect& owner, const QRect& keepClear, QSize wanted, QSize least, int gap)
{
    wanted = wanted.boundedTo(area.size());
    least = least.boundedTo(wanted);
    if (const auto place = bestRoom(area, owner, wanted, least, gap))
        return *place;
    if (const auto place = bestRoom(area, keepClear, wanted, least, gap))
        return *place;
    // Smaller than of use rather than over what the user works in.
    if (const auto place = bestRoom(area, keepClear, wanted, QSize(1, 1), gap))
        return *place;
    return QRect(area.topLeft(), least);
}

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

StoredPlace readWindowPlace(const std::string& file, const char* section, QSize least)
{
    StoredPlace place;
    if (file.empty())
        return place;
    const pixmoor::ProfileSection stored = pixmoor::readProfileSection(file, section);
    const std::optional<int> width = storedNumber(stored, "Width");
    const std::optional<int> height = storedNumber(stored, "Height");
    if (width && height && *width >= least.width() && *height >= least.height() && *width <= kMaxStoredSide &&
        *height <= kMaxStoredSide)
        place.size = QSize(*width, *height);
    const QList<QRect> areas = screenAreas();
    if (!compositorPlacesWindows()) {
        const std::optional<int> left = storedNumber(stored, "Left");
        const std::optional<int> top = storedNumber(stored, "Top");
        if (left && top && std::abs(*left) <= kMaxStoredSide && std::abs(*top) <= kMaxStoredSide)
            place.topLeft = QPoint(*left, *top);
    }
    // Where no place is kept, the size is held to the primary screen, on
    // which a window opens first.
    const QRect kept = keptWithinScreens(QRect(place.topLeft.value_or(areas.isEmpty() ? QPoint() : areas.front().topLeft()),
                                               place.size.value_or(least)),
                                         areas);
    if (place.topLeft)
        place.topLeft = kept.topLeft();
    if (place.size)
        place.size = kept.size().expandedTo(least);
    return place;
}

void writeWindowPlace(const std::string& file, const char* section, const QWidget& window)
{
    if (file.empty())
        return;
    const QRect normal = (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                             ? window.normalGeometry()
                             : window.geometry();
    // Each key is written alone, so what one write changes is no other's.
    const pixmoor::ProfileSection stored = pixmoor::readProfileSection(file, section);
    storeNumber(file, section, stored, "Width", normal.width());
    storeNumber(file, section, stored, "Height", normal.height());
    if (compositorPlacesWindows())
        return;
    storeNumber(file, section, stored, "Left", window.pos().x());
    storeNumber(file, section, stored, "Top", window.pos().y());
}

}  // namespace pixmoor::ui
