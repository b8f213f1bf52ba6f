// The picture's drawing. Transparency goes through the glyph drawing of the
// core, so a picture and a glyph agree on which colour is left undrawn.
#include "ui/controls/image.h"

#include <QPainter>

#include "ui/glyphs/glyph_image.h"

namespace {

// Converts a bitmap into a QImage when the picture or its transparency is set, and paints from
// that cached copy. Both setters go through rebuild, which calls pictureImage and asks for a
// repaint. A picture that is empty, or whose pixel count is not width times height, gives a null
// image, and paintEvent then draws nothing.
bool usable(const pixmoor::Bitmap& picture)
{
    return !picture.empty() &&
           picture.pixels.size() == std::size_t(picture.width) * std::size_t(picture.height);
}

}  // namespace

QImage pictureImage(const pixmoor::Bitmap& picture, bool transparent)
{
    if (!usable(picture))
        return {};
    const int w = picture.width;
    const int h = picture.height;
    if (!transparent) {
        QImage image(w, h, QImage::Format_RGB32);
        if (image.isNull())
            return {};
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The source's top byte is replaced by full alpha: 0x00336699 becomes 0xFF336699.
            for (int x = 0; x < w; ++x)
                row[x] = 0xFF000000u | (picture.at(x, y) & 0x00FFFFFFu);
        }
        return image;
    }
    // An image count of 1 makes the whole width one picture, not a strip.
    return glyphImage(picture, 1, pixmoor::ButtonLook::Up, {});
}

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setPicture(pixmoor::Bitmap picture)
{
    picture_ = std::move(picture);
    rebuild();
}

void TImage::setTransparent(bool transparent)
{
    transparent_ = transparent;
    rebuild();
}

void TImage::rebuild()
{
    image_ = pictureImage(picture_, transparent_);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}
