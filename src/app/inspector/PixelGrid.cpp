// The pixel grid: one path of every line, filled once, so that a crossing
// is changed once like every other pixel of a line.
#include "app/inspector/PixelGrid.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include "app/settings/Profile.h"
#include "core/settings/profile_file.h"

namespace {

constexpr const char* kKey = "PixelGrid";

}  // namespace

void paintPixelGrid(QPainter& painter, const QRect& picture, int scale)
{
    if (scale < kLeastGridScale || picture.isEmpty())
        return;
    QPainterPath lines;
    lines.setFillRule(Qt::WindingFill);
    for (int x = picture.left() + scale; x <= picture.right(); x += scale)
        lines.addRect(x, picture.top(), 1, picture.height());
    for (int y = picture.top() + scale; y <= picture.bottom(); y += scale)
        lines.addRect(picture.left(), y, picture.width(), 1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QPaintEngine* engine = painter.paintEngine();
    if (engine && engine->hasFeature(QPaintEngine::RasterOpModes)) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillPath(lines, QColor::fromRgb(kGridLineXor));
    } else {
        // Where a paint engine has no exclusive or: a faint dark line.
        painter.fillPath(lines, QColor(0, 0, 0, 72));
    }
    painter.restore();
}

bool storedPixelGrid(const std::string& file, const char* section)
{
    if (file.empty())
        return true;
    const std::string text = pixmoor::readProfileString(file, section, kKey, "");
    return text.empty() || TextToBool(text);
}

void storePixelGrid(const std::string& file, const char* section, bool shown)
{
    if (file.empty() || storedPixelGrid(file, section) == shown)
        return;
    pixmoor::writeProfileString(file, section, kKey, BoolToText(shown));
}
