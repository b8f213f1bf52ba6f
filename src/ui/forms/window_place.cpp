// A window's place in its settings section, a number per key.
#include "ui/forms/window_place.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include "core/settings/profile_file.h"

namespace pixmoor::ui {

namespace {

std::optional<int> storedNumber(const std::string& file, const char* section, const char* key)
{
    const std::string text = pixmoor::readProfileString(file, section, key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void storeNumber(const std::string& file, const char* section, const char* key, int value)
{
    if (storedNumber(file, section, key) != value)
        pixmoor::writeProfileString(file, section, key, std::to_string(value));
}

}  // namespace

bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

StoredPlace readWindowPlace(const std::string& file, const char* section, QSize least)
{
    StoredPlace place;
    if (file.empty())
        return place;
    const std::optional<int> width = storedNumber(file, section, "Width");
    const std::optional<int> height = storedNumber(file, section, "Height");
    if (width && height && *width >= least.width() && *height >= least.height() && *width <= kMaxStoredSide &&
        *height <= kMaxStoredSide)
        place.size = QSize(*width, *height);
    if (compositorPlacesWindows())
        return place;
    const std::optional<int> left = storedNumber(file, section, "Left");
    const std::optional<int> top = storedNumber(file, section, "Top");
    if (left && top && std::abs(*left) <= kMaxStoredSide && std::abs(*top) <= kMaxStoredSide)
        place.topLeft = QPoint(*left, *top);
    return place;
}

void writeWindowPlace(const std::string& file, const char* section, const QWidget& window)
{
    if (file.empty())
        return;
    const QRect normal = (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
                             ? window.normalGeometry()
                             : window.geometry();
    storeNumber(file, section, "Width", normal.width());
    storeNumber(file, section, "Height", normal.height());
    if (compositorPlacesWindows())
        return;
    storeNumber(file, section, "Left", window.pos().x());
    storeNumber(file, section, "Top", window.pos().y());
}

QPoint keptOnScreen(QPoint topLeft, QSize frame, const QScreen* screen)
{
    if (!screen)
        return topLeft;
    const QRect area = screen->availableGeometry();
    return QPoint(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width())),
                  std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height())));
}

}  // namespace pixmoor::ui
