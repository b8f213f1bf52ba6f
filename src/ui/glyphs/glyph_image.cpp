// Glyph images for controls that show a glyph without a cell of their own.
#include "ui/glyphs/glyph_image.h"

#include <cstring>

pixmoor::ButtonColors buttonColors(const QPalette& palette)
{
    auto colour = [&palette](QPalette::ColorRole role) {
        return pixmoor::Rgb(palette.color(QPalette::Active, role).rgb() & 0x00FFFFFFu);
    };
    return {colour(QPalette::Button), colour(QPalette::Light), colour(QPalette::Dark)};
}

QImage glyphImage(const pixmoor::Bitmap& glyph, int imageCount, pixmoor::ButtonLook look,
                  const pixmoor::ButtonColors& colors)
{
    if (glyph.empty() || imageCount < 1)
        return {};
    const int w = glyph.width / imageCount;
    const int h = glyph.height;
    // A flat cell with a one-pixel border round the image puts the image at
    // (1, 1) unchanged; only the inside is kept.
    if (w < 1 || w > pixmoor::kMaxCellSide - 2 || h > pixmoor::kMaxCellSide - 2)
        return {};
    const pixmoor::CellPicture cell = pixmoor::drawButtonCell(glyph, imageCount, look, false, w + 2, h + 2, colors, true);
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), &cell.pixels[std::size_t(y + 1) * std::size_t(cell.width) + 1],
                    std::size_t(w) * sizeof(std::uint32_t));
    return image;
}
