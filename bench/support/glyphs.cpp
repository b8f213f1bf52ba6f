// Drawing the benchmarks' glyphs, writing them in the format mix of real
// folders, and naming them.
#include "glyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "core/images/bitmap_decoder.h"
#include "core/text/letter_case.h"
#include "support/bmp_writer.h"

namespace bench {

namespace {

using bmp::Format;

// The values are indices into the palette drawGlyph builds, whose first four colours must stay in
// this order; the ramp follows from index 4.
enum Ink : std::uint8_t { kKey, kBlack, kWhite, kGrey, kFirstRamp };

// A strip of `images` images of side by height pixels: a shape filled with a
// ramp of `ramp` colours and outlined in black, then its disabled look in
// white and grey, its pressed look one pixel down and right, and its
// selected look, on the key colour that the bottom-left pixel gives.
bmp::Picture drawGlyph(Random& random, int side, int height, int images, int ramp)
{
    static constexpr pixmoor::Rgb keys[] = {pixmoor::rgb(255, 0, 255), pixmoor::rgb(128, 128, 0),
                                            pixmoor::rgb(0, 128, 128), pixmoor::rgb(192, 192, 192)};
    bmp::Picture p;
    p.width = side * images;
    p.height = height;
    // Pixels the shape does not cover stay kKey, which is how the background of each image comes
    // about.
    p.index.assign(std::size_t(p.width) * std::size_t(height), kKey);
    p.palette = {keys[random.below(4)], pixmoor::rgb(0, 0, 0), pixmoor::rgb(255, 255, 255),
                 pixmoor::rgb(128, 128, 128)};
    const pixmoor::Rgb from = pixmoor::Rgb(random.next() & 0xFFFFFF);
    const pixmoor::Rgb to = pixmoor::Rgb(random.next() & 0xFFFFFF);
    for (int k = 0; k < ramp; ++k) {
        // Goes from one colour to the other in a straight line, channel by channel, reaching the
        // second at k = ramp - 1. With 200 to 100 and ramp 5, k = 2 gives 200 - 200 / 4 = 150. The
        // max keeps a ramp of 1 from dividing by zero.
        auto mix = [&](int shift) {
            const int a = int((from >> shift) & 255), b = int((to >> shift) & 255);
            return std::uint8_t(a + (b - a) * k / std::max(1, ramp - 1));
        };
        p.palette.push_back(pixmoor::rgb(mix(16), mix(8), mix(0)));
    }

    const int shape = int(random.below(4));
    const int margin = 1 + int(random.below(unsigned(std::max(1, std::min(side, height) / 6))));
    // The bottom gives up one row more than the other sides. With side 16 and margin 1 the shape
    // spans x 1 to 14 and y 1 to 13; the pressed look, moved by one, reaches x 15 and y 14. It
    // stays within its own image, and the bottom row keeps the key colour.
    const int left = margin, top = margin, right = side - 1 - margin, bottom = height - 2 - margin;
    auto inside = [&](int x, int y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        // Pixel centres are mapped into -1 to 1 across the box, so one set of formulas serves
        // every size: with left 1 and right 14, x = 1 gives about -0.93 and x = 14 about 0.93.
        const double u = (x - left + 0.5) / (right - left + 1) * 2 - 1;
        const double v = (y - top + 0.5) / (bottom - top + 1) * 2 - 1;
        switch (shape) {
        case 0:
            return u * u + v * v <= 1.0;                          // disc
        case 1:
            return true;                                          // page
        case 2:
            // The width grows with v, from a point at the top to the full box at the bottom.
            return std::abs(u) <= (v + 1) / 2;                    // arrow head
        default:
            return std::abs(u) <= 0.35 || std::abs(v) <= 0.35;    // plus
        }
    };
    for (int image = 0; image < images; ++image) {
        const int shift = image == 2 ? 1 : 0;
        const bool disabled = image == 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < side; ++x) {
                // Testing the shape one pixel up and left of the target draws it one pixel down
                // and right.
                const int sx = x - shift, sy = y - shift;
                if (!inside(sx, sy))
                    continue;
                // A covered pixel is on the outline when one of its four neighbours is not
                // covered. As inside() is false beyond the box, the outline also closes where the
                // shape meets the box.
                const bool edge = !inside(sx - 1, sy) || !inside(sx + 1, sy) || !inside(sx, sy - 1) ||
                                  !inside(sx, sy + 1);
                // The first case that holds wins: disabled, outline, highlight, ramp. In the last,
                // left 1, right 14 and ramp 6 give sx = 14 the step 13 * 6 / 14 = 5, the last
                // colour. A ramp of 0 gives index 4, which has no colour in the palette; only the
                // 1-bit branch of encodeGlyph can take such a picture.
                std::uint8_t ink;
                if (disabled)
                    ink = edge ? kGrey : kWhite;
                else if (edge)
                    ink = kBlack;
                else if (sy == top + 1 && ramp > 0)
                    ink = kWhite;  // a highlight along the top
                else
                    ink = std::uint8_t(kFirstRamp + (sx - left) * ramp / std::max(1, right - left + 1));
                p.index[std::size_t(y) * std::size_t(p.width) + std::size_t(image * side + x)] = ink;
            }
        }
    }
    return p;
}

// The picture in format, with the choices files in real folders differ in:
// the full colour table (as most writers store it, its spare entries any
// colour) or, for half the 8-bit ones, only the colours used; and one in 20
// of those that can be stored top-down.
bmp::File encodeGlyph(bmp::Picture p, Format format, Random& random)
{
    const unsigned bpp = bmp::bitsPerPixel(format);
    const bool core = bmp::coreHeader(format);
    // 1 bit: the key and white are the light colour, everything else dark.
    if (bpp == 1) {
        // The new palette has two entries, so the indices must be rewritten with it. p is a copy,
        // and the caller's picture keeps its own.
        p.palette = {pixmoor::rgb(0, 0, 0), pixmoor::rgb(255, 255, 255)};
        for (std::uint8_t& i : p.index)
            i = (i == kKey || i == kWhite) ? 1 : 0;
    }
    bmp::Options options;
    if (bpp <= 8) {
        // The draw is made only for 8-bit files without the core header. Each draw moves the
        // generator on, so reordering these conditions changes the later bytes of a seed's folder.
        if (!core && bpp == 8 && random.percent(50))
            options.declareTableLength = true;
        else
            while (p.palette.size() < (std::size_t(1) << bpp))
                p.palette.push_back(pixmoor::Rgb(random.next() & 0xFFFFFF));
    }
    options.topDown = bmp::compressionOf(format) == bmp::RGB && !core && random.percent(5);
    return bmp::encode(p, format, options);
}

}  // namespace

std::vector<std::uint8_t> makeGlyphFile(Random& random)
{
    static constexpr Format formats[] = {Format::Bits8,  Format::Bits4,        Format::Bits24,
                                         Format::Bits1,  Format::Rle8,         Format::Rle4,
                                         Format::Bits16, Format::Bits16Fields, Format::Bits32Fields,
                                         Format::Core4,  Format::Core8};
    // The weights stand in the order of formats and add up to 100, so each is a percentage; a new
    // format needs a weight at the same place.
    const Format format = formats[random.weighted(std::array<unsigned, 11>{27, 24, 24, 5, 6, 4, 2, 2, 3, 2, 1})];
    static constexpr int sides[] = {16, 24, 32, 20, 48};
    const int side = sides[random.weighted(std::array<unsigned, 5>{62, 20, 10, 5, 3})];
    static constexpr int strips[] = {1, 2, 3, 4};
    int images = strips[random.weighted(std::array<unsigned, 4>{55, 25, 5, 15})];
    // Keeps strips narrow: the widest are 4 images of 24 pixels or 2 of 48, both 96 across.
    if (side >= 32)
        images = std::min(images, 2);
    // The four fixed colours come on top of the ramp. The 4-bit formats take ramps of 2 to 12,
    // which makes 16 colours at most, all that 4 bits can index; the others take 4 to 43, at most
    // 47.
    int ramp;
    if (format == Format::Bits1)
        ramp = 0;
    else if (format == Format::Bits4 || format == Format::Rle4 || format == Format::Core4)
        ramp = 2 + int(random.below(11));  // up to 16 colours
    else
        ramp = 4 + int(random.below(40));
    const bmp::Picture picture = drawGlyph(random, side, side, images, ramp);
    bmp::File file = encodeGlyph(picture, format, random);

    // Each file is decoded once while the folder is made, so a disagreement between writer and
    // decoder stops the run here and not as a strange timing later.
    const pixmoor::Bitmap decoded = pixmoor::decodeBitmap(file.bytes);
    if (decoded.width != picture.width || decoded.height != picture.height || decoded.pixels != file.expected)
        throw std::logic_error("the benchmark's glyph generator wrote a bitmap that does not decode as drawn");
    // A member of a local is not moved by a plain return, so without the move the bytes would be
    // copied.
    return std::move(file.bytes);
}

std::vector<std::uint8_t> makeLyingGlyphFile(Random& random)
{
    static constexpr struct {
        std::uint16_t bpp;
        bmp::Compression compression;
    } kinds[] = {{8, bmp::RGB}, {4, bmp::RGB}, {24, bmp::RGB}, {1, bmp::RGB}, {8, bmp::RLE8}, {4, bmp::RLE4}};
    // These are the first six formats of makeGlyphFile with the same weights. They add up to 90,
    // so 27 stands for 30 in 100.
    const auto& kind = kinds[random.weighted(std::array<unsigned, 6>{27, 24, 24, 5, 6, 4})];
    bmp::Bmp b;
    // The size is only claimed: pixels stays empty for the uncompressed kinds and gets two bytes
    // for the run-length ones. Those also go back to a positive height, as the format allows no
    // top-down compressed bitmap.
    b.width = 4096, b.height = random.percent(10) ? -4096 : 4096;
    b.bpp = kind.bpp, b.compression = kind.compression;
    if (kind.compression != bmp::RGB) {
        b.height = 4096;
        b.pixels = {0, 1};  // end of bitmap
    }
    // At most 16 colours are given, even at 8 bits: 1 bit gets 2, 4 and 8 bits get 16, and 24 bits
    // none.
    for (std::size_t k = 0; b.bpp <= 8 && k < (std::size_t(1) << std::min<unsigned>(b.bpp, 4)); ++k)
        b.palette.push_back(pixmoor::Rgb(random.next() & 0xFFFFFF));
    return b.bytes();
}

std::vector<std::uint8_t> makeLargePicture(Random& random, int k)
{
    bmp::Picture p;
    if (k % 3 == 0) {
        // Smooth light over noise: at 24 bits every pixel its own colour.
        p.width = p.height = 4096;
        bmp::Bmp b;
        b.width = p.width, b.height = p.height, b.bpp = 24;
        // A row takes 4096 * 3 = 12288 bytes, a multiple of four, so it needs no padding and the
        // pixels can be filled as one run of 50331648 bytes.
        b.pixels.resize(std::size_t(p.width) * 3 * std::size_t(p.height));
        // i / 3 % 4096 is the column and i / 12288 the row. They add up to 255 and 127, and the
        // noise up to 23; a sum above 255 wraps in the byte.
        for (std::size_t i = 0; i < b.pixels.size(); ++i)
            b.pixels[i] = std::uint8_t((i / 3 % 4096) / 16 + (i / (3 * 4096)) / 32 + random.below(24));
        return b.bytes();
    }
    const bool sheet = k % 3 == 1;
    p.width = sheet ? 4096 : 1920;
    p.height = sheet ? 4096 : 1080;
    p.index.assign(std::size_t(p.width) * std::size_t(p.height), 0);
    p.palette = {pixmoor::rgb(192, 192, 192)};
    // Glyphs tiled on a plain ground, as a sheet or a toolbar's screenshot
    // shows them.
    const int side = sheet ? 32 : 24;
    // The sheet is covered without gaps, 128 rows of 128 glyphs. The screenshot has a row of 80
    // glyphs every 96 pixels, 12 rows in all, and the plain ground between them gives the
    // run-length format long runs.
    for (int top = 0; top + side <= p.height; top += sheet ? side : 4 * side) {
        for (int left = 0; left + side <= p.width; left += side) {
            const bmp::Picture glyph = drawGlyph(random, side, side, 1, 6);
            // Each glyph brings 4 + 6 = 10 colours, so 25 of them and the ground make 251, and the
            // next would make 261. Cutting back to 1 keeps the ground at index 0; glyphs already
            // drawn keep their indices and show whatever colours land there.
            if (p.palette.size() + glyph.palette.size() > 256)
                p.palette.resize(1);  // the colours of 25 glyphs fit; later ones take theirs over
            const std::uint8_t first = std::uint8_t(p.palette.size());
            p.palette.insert(p.palette.end(), glyph.palette.begin(), glyph.palette.end());
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // The glyph's key pixels become index 0, so the ground shows through. The
                    // other inks move by first: with first at 11, kBlack becomes 12.
                    const std::uint8_t i = glyph.index[std::size_t(y) * std::size_t(side) + std::size_t(x)];
                    p.index[std::size_t(top + y) * std::size_t(p.width) + std::size_t(left + x)] =
                        i == kKey ? 0 : std::uint8_t(first + i);
                }
        }
    }
    // Pixels may use indices up to 250 while the table is shorter after its last cut: the sheet's
    // 16384 glyphs leave 1 + 9 * 10 = 91 colours. The black entries give the rest of the indices a
    // colour.
    while (p.palette.size() < 256)
        p.palette.push_back(0);
    return bmp::encode(p, sheet ? Format::Bits8 : Format::Rle8).bytes;
}

pixmoor::Bitmap twoHalves()
{
    constexpr std::size_t side = 4096;
    pixmoor::Bitmap picture;
    picture.width = int(side);
    picture.height = int(side);
    picture.pixels.resize(side * side);
    // i % side is the column, so the left 2048 pixels of each row are white and the right 2048
    // black.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = i % side < side / 2 ? pixmoor::rgb(255, 255, 255) : pixmoor::rgb(0, 0, 0);
    return picture;
}

std::string makeGlyphName(Random& random)
{
    static constexpr const char* words[] = {
        "document", "save", "as", "open", "close", "new", "folder", "file", "edit", "cut", "copy",
        "paste", "undo", "redo", "find", "replace", "print", "preview", "zoom", "in", "out", "align",
        "left", "right", "center", "justify", "bold", "italic", "underline", "bullet", "list", "indent",
        "insert", "delete", "table", "row", "column", "image", "link", "bookmark", "help", "about",
        "exit", "refresh", "stop", "home", "back", "forward", "up", "down", "first", "last", "next",
        "previous", "media", "play", "pause", "record", "eject", "volume", "mute", "mail", "send",
        "reply", "attach", "calendar", "contact", "user", "group", "lock", "key", "settings",
        "options", "properties", "tools", "view", "window", "cascade", "tile", "arrange", "icons",
        "sort", "ascending", "filter", "search", "database", "query", "report", "chart", "color",
        "brush", "pencil", "eraser", "fill", "select", "all", "rotate", "flip", "crop", "grid",
        "layer", "toolbar", "button", "check", "tree", "expand", "collapse", "warning", "error",
        "info", "ok", "cancel", "apply", "import", "export", "download", "network", "server", "drive",
        "disk", "printer", "camera"};
    // UTF-8 bytes. The literals are split after the escapes because a hex escape takes in every
    // hex digit that follows: without the split, the e after \xA9 would become part of it.
    static constexpr const char* accented[] = {
        "\xC3\x89" "diter", "cr\xC3\xA9" "er", "aper\xC3\xA7" "u", "r\xC3\xA9" "pertoire",
        "gr\xC3\xB6\xC3\x9F" "e", "\xC3\x96" "ffnen", "l\xC3\xB6" "schen", "schlie\xC3\x9F" "en",
        "zur\xC3\xBC" "ck", "\xC3\x9C" "bersicht", "a\xC3\xB1" "adir", "b\xC3\xBA" "squeda",
        "p\xC3\xA1" "gina", "dise\xC3\xB1" "o", "\xC3\x8D" "cone", "\xC3\x87" "izgi"};
    static constexpr const char* extensions[] = {".bmp", ".BMP", ".Bmp"};
    static constexpr const char* suffixes[] = {" (copy)", " (2)", "(1)", "_16", "-24", "16x16", "_disabled", " - Copy"};

    const std::string ext = extensions[random.weighted(std::array<unsigned, 3>{70, 20, 10})];
    // Lengths of 8 to 40, most above 15.
    const std::size_t target = 4 + random.below(8) + random.below(8) + random.below(8) + random.below(6);
    // The words save and as become save-as, Save As, SaveAs, save_as and Save-as in styles 0 to 4.
    const int style = int(random.weighted(std::array<unsigned, 5>{30, 20, 22, 13, 15}));
    const bool withAccent = random.percent(8);
    // Extension, target, style and accent choice stay as drawn; only the words and the suffix are
    // drawn again when the length is refused.
    for (;;) {
        std::string stem;
        for (int n = 0; stem.size() + ext.size() < target; ++n) {
            // below(3) is drawn anew for each word, so a name picked for accents may get none, or
            // up to three among its first three words. The 16 must match the length of accented.
            std::string word = withAccent && n == int(random.below(3)) ? accented[random.below(16)]
                                                                          : words[random.below(std::size(words))];
            const bool capital = style == 1 || style == 2 || (style == 4 && n == 0);
            if (capital)
                word[0] = char(pixmoor::upperAscii(static_cast<unsigned char>(word[0])));
            if (n > 0)
                stem += style == 0 ? "-" : style == 1 ? " " : style == 2 ? "" : style == 3 ? "_" : "-";
            stem += word;
        }
        if (random.percent(18))
            stem += suffixes[random.below(std::size(suffixes))];
        const std::string name = stem + ext;
        // The length is in bytes, extension included, so an accented letter counts as two.
        if (name.size() >= 8 && name.size() <= 40)
            return name;
    }
}

}  // namespace bench
