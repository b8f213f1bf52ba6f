// Shared pieces of the file-system controls.
#include "ui/files/file_control_support.h"

#include <initializer_list>

namespace pixmoor::ui {

namespace {

// Paints the small list pictures from rows of letters. folderImage and fileImage pick a grid and
// its colours, and pixelArt turns them into an image, looking up each letter among the inks. A
// grid can be recoloured by passing other inks, as the open and the current folder do. Each call
// paints a new image and nothing is kept here; the list boxes make their icons once, when they are
// constructed.
struct Ink {
    char key;
    QRgb colour;
};

// A picture from rows of letters, one letter a pixel; '.' is left clear.
QImage pixelArt(std::initializer_list<const char*> rows, std::initializer_list<Ink> inks)
{
    // The width is fixed while the height follows the number of rows. A longer row is cut at 16
    // letters, and a shorter one leaves the rest of its line clear.
    const int width = 16;
    QImage image(width, int(rows.size()), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loops below write only where a letter has an
    // ink, so the clear background must be laid first.
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width && row[x]; ++x) {
            for (const Ink& ink : inks) {
                // Case counts: 'Y' and 'y' are separate inks. The search does not stop at a match,
                // so if a letter were given twice the later ink would win.
                if (ink.key == row[x])
                    image.setPixel(x, y, ink.colour);
            }
        }
        ++y;
    }
    return image;
}

}  // namespace

QImage folderImage(FolderKind kind)
{
    const QRgb outline = qRgb(96, 64, 0);
    const QRgb shade = qRgb(200, 150, 32);
    // The closed folder has a grid of its own; Open and Current share the one further down.
    if (kind == FolderKind::Closed) {
        return pixelArt({"................",
                         "................",
                         ".kkkkk..........",
                         "kYYYYYk.........",
                         "kYYYYYYkkkkkkkk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "kYyyyyyyyyyyyyk.",
                         "koooooooooooook.",
                         "kkkkkkkkkkkkkkk.",
                         "................",
                         "................"},
                        {{'k', outline}, {'Y', qRgb(255, 240, 160)}, {'y', qRgb(240, 200, 64)}, {'o', shade}});
    }
    // The folder shown is the open folder in pale colours, so that it
    // stands out from the folders above it.
    const bool current = kind == FolderKind::Current;
    // Only 'Y' and 'y' change between the two: 'Y' is white for Current, but for Open it is (255,
    // 240, 160), the same as in the closed folder. Outline and shade stay the same in all three,
    // which keeps them looking like one set.
    const QRgb light = current ? qRgb(255, 255, 255) : qRgb(255, 240, 160);
    const QRgb body = current ? qRgb(255, 250, 200) : qRgb(240, 200, 64);
    // The seventh row, which reaches column 15, is the top edge of the front flap. Below it the
    // right edge steps in from column 15 to 11, which makes the flap lean.
    return pixelArt({"................",
                     "................",
                     ".kkkkk..........",
                     "kYYYYYk.........",
                     "kYyyyyykkkkkkk..",
                     "kYyyyyyyyyyyyk..",
                     "kYykkkkkkkkkkkkk",
                     "kYkYYYYYYYYYYYYk",
                     "kykyyyyyyyyyyyk.",
                     "kkyyyyyyyyyyyk..",
                     "kkyyyyyyyyyyk...",
                     "kyyyyyyyyyyk....",
                     "kooooooooook....",
                     "kkkkkkkkkkkk....",
                     "................",
                     "................"},
                    {{'k', outline}, {'Y', light}, {'y', body}, {'o', shade}});
}

QImage fileImage(bool program)
{
    const QRgb outline = qRgb(64, 64, 64);
    if (program) {
        // A window with a blue title bar, from column 1 to 14.
        return pixelArt({"................",
                         "................",
                         ".kkkkkkkkkkkkkk.",
                         ".kbbbbbbbbbbbbk.",
                         ".kkkkkkkkkkkkkk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kwwwwwwwwwwwwk.",
                         ".kkkkkkkkkkkkkk.",
                         "................",
                         "................"},
                        {{'k', outline}, {'b', qRgb(0, 0, 160)}, {'w', qRgb(255, 255, 255)}});
    }
    // A page with a folded corner and grey text lines, from column 2 to 12. Its white is painted
    // as an ink, not left clear, so the page stays white on a coloured row.
    return pixelArt({"................",
                     "..kkkkkkkk......",
                     "..kwwwwwwkk.....",
                     "..kwwwwwwkwk....",
                     "..kwwwwwwkkkk...",
                     "..kwwwwwwwwwk...",
                     "..kwggggggwwk...",
                     "..kwwwwwwwwwk...",
                     "..kwgggggggwk...",
                     "..kwwwwwwwwwk...",
                     "..kwgggggggwk...",
                     "..kwwwwwwwwwk...",
                     "..kwwwwwwwwwk...",
                     "..kkkkkkkkkkk...",
                     "................",
                     "................"},
                    {{'k', outline}, {'w', qRgb(255, 255, 255)}, {'g', qRgb(160, 160, 160)}});
}

}  // namespace pixmoor::ui
