// A picture for the glyph search.
#include "ui/glyphs/searchable_picture.h"

pixmoor::Bitmap searchablePicture(const QImage& image)
{
    // Straight alpha: a see-through pixel keeps its colour, which then
    // tells nothing, and is marked.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    pixmoor::Bitmap picture;
    picture.width = argb.width();
    picture.height = argb.height();
    picture.pixels.reserve(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = row[x];
            picture.pixels.push_back((p & 0x00FFFFFFu) | (qAlpha(p) == 255 ? 0u : 0x01000000u));
        }
    }
    return picture;
}
