// Twins and near twins: one strip written in every format a folder holds
// (bit depths, palettes, key colours, RLE, row order) is one glyph, the same
// looks under another image count are not, a pixel changed in any look is
// another glyph; the key read from the bitmap is the key of the cells as
// drawn; near twins at N and N + 1 pixels; and the folder's groups in
// catalogue order.
#include "core/images/glyph_twins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/images/bitmap_decoder.h"
#include "core/images/glyph_drawing.h"
#include "support/bmp_writer.h"
#include "support/folder_tree.h"
#include "support/glyph_art.h"

namespace pixmoor {
namespace {

// 'm' and 'c' are key colours, 'F' the classic face colour as a glyph's own.
const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend(
        {{'m', rgb(255, 0, 255)}, {'o', rgb(0, 128, 128)}, {'F', rgb(192, 192, 192)}});
    return colours;
}

Bitmap art(const std::vector<std::string>& rows)
{
    return glyph_art::art(palette(), rows);
}

// The picture of `b` as palette indices, its colours in the order met (or
// the other way round), and `spare` unused entries after them.
bmp::Picture pictureOf(const Bitmap& b, bool reversed = false, int spare = 0)
{
    bmp::Picture picture{b.width, b.height, {}, {}};
    for (Rgb p : b.pixels)
        if (std::find(picture.palette.begin(), picture.palette.end(), p) == picture.palette.end())
            picture.palette.push_back(p);
    if (reversed)
        std::reverse(picture.palette.begin(), picture.palette.end());
    for (int i = 0; i < spare; ++i)
        picture.palette.push_back(rgb(1, 2, std::uint8_t(3 + i)));
    for (Rgb p : b.pixels)
        picture.index.push_back(
            std::uint8_t(std::find(picture.palette.begin(), picture.palette.end(), p) - picture.palette.begin()));
    return picture;
}

// `b` written as `format` and decoded again.
Bitmap written(const Bitmap& b, bmp::Format format, bmp::Options options = {}, bool reversed = false, int spare = 0)
{
    return decodeBitmap(bmp::encode(pictureOf(b, reversed, spare), format, options).bytes);
}

// Every letter of `from` in `rows` made `to`.
std::vector<std::string> swapped(std::vector<std::string> rows, char from, char to)
{
    for (std::string& row : rows)
        std::replace(row.begin(), row.end(), from, to);
    return rows;
}

// A strip of two images: a red box outlined in black, and its disabled
// image in white and grey; 'm' is the key colour.
const std::vector<std::string> kStrip = {
    "mmmmmmmmmmmmmmmm",
    "mkkkkkkmmwwwwwwm",
    "mkrrrrkmmwggggwm",
    "mkrrrrkmmwggggwm",
    "mkkkkkkmmwwwwwwm",
    "mmmmmmmmmmmmmmmm",
};

TEST(GlyphTwins, OneStripInEveryFormatIsOneGlyph)
{
    const Bitmap base = art(kStrip);
    const LooksKey key = looksKey(base, 2);
    struct Case {
        const char* what;
        Bitmap glyph;
    } cases[] = {
        {"4 bits", written(base, bmp::Format::Bits4)},
        {"4 bits, RLE", written(base, bmp::Format::Rle4)},
        {"8 bits, the palette the other way round with spare entries",
         written(base, bmp::Format::Bits8, {}, true, 200)},
        {"8 bits, RLE", written(base, bmp::Format::Rle8)},
        {"8 bits, the colour count declared", written(base, bmp::Format::Bits8, {true, false})},
        {"OS/2 core header, 8 bits", written(base, bmp::Format::Core8)},
        {"24 bits, bottom-up", written(base, bmp::Format::Bits24)},
        {"24 bits, top-down", written(base, bmp::Format::Bits24, {false, true})},
        {"32 bits with bit fields", written(base, bmp::Format::Bits32Fields)},
        {"another key colour", written(art(swapped(kStrip, 'm', 'c')), bmp::Format::Bits8)},
        {"the colours in the spare columns at the right",
         art({"mmmmmmmmmmmmmmmmb", "mkkkkkkmmwwwwwwmr", "mkrrrrkmmwggggwmk", "mkrrrrkmmwggggwmk",
              "mkkkkkkmmwwwwwwmb", "mmmmmmmmmmmmmmmmm"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(looksKey(c.glyph, 2), key);
    }
}

TEST(GlyphTwins, OneBitAgainstItsColourForms)
{
    // One image in black on white: a single-image disabled look is made of
    // the black pixels alone, so the white ground and a magenta one are
    // both the undrawn key.
    const std::vector<std::string> rows = {
        "wwwwwww",
        "wkkkkkw",
        "wkwwwkw",
        "wkkkkkw",
        "wwwwwww",
    };
    const Bitmap base = written(art(rows), bmp::Format::Bits1);
    const LooksKey key = looksKey(base, 1);
    EXPECT_EQ(looksKey(written(art(swapped(rows, 'w', 'm')), bmp::Format::Bits24), 1), key);
    EXPECT_EQ(looksKey(written(art(swapped(rows, 'w', 'c')), bmp::Format::Rle4), 1), key);
    EXPECT_EQ(looksKey(written(art(rows), bmp::Format::Bits32Fields), 1), key);
}

TEST(GlyphTwins, APixelOtherInAnyLookIsAnotherGlyph)
{
    // Four images: up, disabled, pressed, selected.
    const std::vector<std::string> four = {
        "mmmmmmmmmmmmmmmmmmmm",
        "mkkkmmwwwmmkkkmmkrkm",
        "mkrkmmwgwmmkbkmmkrkm",
        "mkkkmmwwwmmkkkmmkkkm",
        "mmmmmmmmmmmmmmmmmmmm",
    };
    const LooksKey key = looksKey(art(four), 4);
    const auto with = [&](int x, int y, char c) {
        std::vector<std::string> rows = four;
        rows[std::size_t(y)][std::size_t(x)] = c;
        return art(rows);
    };
    struct Case {
        const char* what;
        Bitmap glyph;
        int count;
    } cases[] = {
        {"the up image's colour", with(2, 2, 'e'), 4},
        {"a pixel of the up image left undrawn", with(2, 2, 'm'), 4},
        {"the disabled image's white made another colour", with(7, 1, 'y'), 4},
        {"the disabled image's ground in the classic face grey, not the key", with(5, 2, 'F'), 4},
        {"the pressed image", with(12, 2, 'r'), 4},
        {"the selected image", with(17, 2, 'b'), 4},
        {"the same file cut into two", art(four), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(looksKey(c.glyph, c.count), key);
    }
}

TEST(GlyphTwins, TheSameLooksUnderAnotherImageCountAreAnotherGlyph)
{
    // One image and its embossed disabled look, and two images whose second
    // recolours to exactly that look: grey where the first is black, white
    // one pixel down and right of it.
    const Bitmap one = art({
        "mmmmmm",
        "mkkkmm",
        "mkrkmm",
        "mkkkmm",
        "mmmmmm",
    });
    const Bitmap two = art({
        "mmmmmmmmmmmm",
        "mkkkmmmgggmm",
        "mkrkmmmgwgwm",
        "mkkkmmmgggwm",
        "mmmmmmmmwwwm",
    });
    const ButtonColors colors{rgb(192, 192, 192), rgb(255, 255, 255), rgb(128, 128, 128)};
    for (ButtonLook look : {ButtonLook::Up, ButtonLook::Disabled, ButtonLook::Pressed, ButtonLook::Selected}) {
        const CellPicture a = drawButtonCell(one, 1, look, false, 34, 34, colors);
        const CellPicture b = drawButtonCell(two, 2, look, false, 34, 34, colors);
        ASSERT_EQ(a.pixels, b.pixels) << "look " << int(look) << " drawn alike";
    }
    EXPECT_NE(looksKey(one, 1), looksKey(two, 2));
}

// What a cell shows of an image larger than its inner area, and no more.
TEST(GlyphTwins, WhatTheCellCutsOffPlaysNoPart)
{
    const auto square = [](int side, Rgb corner) {
        return glyph_art::bitmapOf(side, side, [&](int x, int y) {
            if (x == 0 && y == 0)
                return corner;
            return x == 20 ? rgb(0, 0, 0) : (y == side - 1 && x == 0 ? rgb(255, 0, 255) : rgb(255, 0, 0));
        });
    };
    EXPECT_EQ(looksKey(square(48, rgb(0, 0, 255)), 1), looksKey(square(48, rgb(0, 255, 0)), 1)) << "a corner never shown";
    // Centred, the line stands one column further right in the smaller one.
    EXPECT_NE(looksKey(square(48, rgb(0, 0, 255)), 1), looksKey(square(46, rgb(0, 0, 255)), 1));
    EXPECT_EQ(looksKey(square(48, rgb(0, 0, 255)), 1), looksKey(square(47, rgb(0, 0, 255)), 1)) << "placed alike";
}

// The key read from the bitmap is the key of the cells drawButtonCell
// draws, for glyphs of every count, of sizes the cell shows whole and
// larger, and of the colours the looks treat apart.
TEST(GlyphTwins, TheKeyReadFromTheBitmapIsTheKeyOfTheDrawnCells)
{
    const Rgb inks[] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(128, 128, 128), rgb(255, 0, 255), rgb(0, 128, 0),
                        rgb(192, 192, 192)};
    std::mt19937 random(2024);
    for (int n = 0; n < 400; ++n) {
        const int largest = n % 2 ? 33 : 70;
        const int height = 1 + int(random() % largest);
        const int count = 1 + int(random() % 4);
        const int width = count * (1 + int(random() % largest)) + int(random() % 3);
        const int spread = 2 + int(random() % 5);
        const Bitmap glyph = glyph_art::bitmapOf(width, height, [&](int, int) { return inks[random() % spread]; });
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + std::to_string(count) +
                     " images");
        EXPECT_EQ(looksKey(glyph, count), looksKeyAsDrawn(glyph, count));
    }
    const Bitmap empty;
    EXPECT_EQ(looksKey(empty, 1), looksKeyAsDrawn(empty, 1));
    EXPECT_EQ(looksKey(art({"kkk"}), 4), looksKeyAsDrawn(art({"kkk"}), 4)) << "narrower than its images";
}

TEST(GlyphTwins, NearTwinsAtNAndNPlusOnePixels)
{
    const std::vector<std::string> rows = {
        "mmmmmmmm",
        "mkkkkkkm",
        "mkrrrrkm",
        "mkrrrrkm",
        "mkrrrrkm",
        "mkkkkkkm",
        "mmmmmmmm",
        "mmmmmmmm",
    };
    const auto edited = [&](int pixels) {
        std::vector<std::string> r = rows;
        for (int i = 0; i < pixels; ++i)
            r[std::size_t(2 + i / 4)][std::size_t(2 + i % 4)] = 'b';
        return upLook(art(r), 1);
    };
    const UpLook base = upLook(art(rows), 1);
    for (int pixels = 0; pixels <= 6; ++pixels) {
        SCOPED_TRACE(std::to_string(pixels) + " pixels other");
        EXPECT_EQ(differingPixels(base, edited(pixels), 99), pixels);
        const std::vector<std::optional<UpLook>> two = {base, edited(pixels)};
        const GlyphGroups within = {{0, 1}};
        EXPECT_EQ(groupNearTwins(two, pixels), within) << "at N";
        if (pixels > 0) {
            EXPECT_EQ(groupNearTwins(two, pixels - 1), GlyphGroups{}) << "at N - 1";
        }
    }
    // Undrawn against drawn counts as a pixel too; another size is never a
    // near twin, however alike.
    EXPECT_EQ(differingPixels(base, upLook(art(swapped(rows, 'm', 'c')), 1), 99), 0);
    EXPECT_EQ(differingPixels(base, upLook(art({"mmmmmmmm", "mkkkkkkm", "mkrrrrkm", "mkrrrrkm", "mkrrrrkm",
                                                "mkkkkkkm", "mmmmmmmm", "mmmmmmmk"}), 1), 99), 1);
    std::vector<std::string> wider = rows;
    for (std::string& row : wider)
        row += 'm';
    const std::vector<std::optional<UpLook>> sizes = {base, upLook(art(wider), 1)};
    EXPECT_EQ(differingPixels(*sizes[0], *sizes[1], 99), 0) << "drawn at the same place";
    EXPECT_EQ(groupNearTwins(sizes, 5), GlyphGroups{});
}

// Groups are what chains of near twins link, in catalogue order, whatever
// order the pairs are met in; the exact and the pixel-set paths agree.
TEST(GlyphTwins, NearTwinGroupsAreLinkedByChains)
{
    std::vector<std::string> rows(12, std::string(12, 'm'));
    const auto drawn = [&](std::initializer_list<std::pair<int, int>> dots) {
        std::vector<std::string> r = rows;
        for (auto [x, y] : dots)
            r[std::size_t(y)][std::size_t(x)] = 'k';
        return std::optional<UpLook>(upLook(art(r), 1));
    };
    const std::vector<std::optional<UpLook>> looks = {
        drawn({{1, 1}, {2, 2}, {3, 3}}),          // 0
        drawn({{9, 9}, {10, 10}, {9, 10}, {10, 9}}),  // 1: far from all
        drawn({{1, 1}, {2, 2}, {3, 3}, {4, 4}}),  // 2: 0 and one pixel
        std::nullopt,                             // 3: did not load
        drawn({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}),  // 4: 2 and one more, 0 and two more
        drawn({{1, 1}, {2, 2}, {3, 3}}),          // 5: 0 again
    };
    EXPECT_EQ(groupNearTwins(looks, 0), (GlyphGroups{{0, 5}}));
    EXPECT_EQ(groupNearTwins(looks, 1), (GlyphGroups{{0, 2, 4, 5}}));
    EXPECT_EQ(groupNearTwins(looks, 4), (GlyphGroups{{0, 2, 4, 5}}));
    EXPECT_EQ(groupNearTwins(looks, 13), (GlyphGroups{{0, 1, 2, 4, 5}}));
    int asked = 0;
    EXPECT_EQ(groupNearTwins(looks, 1, [&](std::size_t) { return ++asked < 1; }), std::nullopt);
}

std::vector<std::uint8_t> fileOf(const std::vector<std::string>& rows, bmp::Format format)
{
    return bmp::encode(pictureOf(art(rows)), format).bytes;
}

TEST(GlyphTwins, AFolderGroupsInCatalogueOrder)
{
    FolderTree tree;
    const std::vector<std::string> dot = {"mmmm", "mkkm", "mkkm", "mmmm"};
    const std::vector<std::string> plus = {"mmmm", "mkrm", "mrkm", "mmmm"};
    tree.write("Zed.bmp", fileOf(dot, bmp::Format::Bits24));
    tree.write("b-plus.BMP", fileOf(plus, bmp::Format::Rle8));
    tree.write("c-dot.bmp", fileOf(swapped(dot, 'm', 'c'), bmp::Format::Bits4));
    tree.write("d-broken.bmp", std::string("BM and nothing more"));
    tree.write("e-plus.bmp", fileOf(swapped(plus, 'm', 'o'), bmp::Format::Bits8));
    tree.write("f-alone.bmp", fileOf({"mmmm", "mbbm", "mbbm", "mmmm"}, bmp::Format::Bits24));
    tree.write("a-dot.bmp", fileOf(dot, bmp::Format::Bits8));
    tree.write("g-dot-and-plus.bmp", fileOf({"mmmmmmmm", "mkkmmkrm", "mkkmmrkm", "mmmmmmmm"}, bmp::Format::Bits8));
    tree.write("h-one-pixel-off.bmp", fileOf({"mmmm", "mkkm", "mkbm", "mmmm"}, bmp::Format::Bits8));
    // A column wider, of the key colour: drawn at the same place.
    tree.write("i-dot-wider.bmp", fileOf({"mmmmm", "mkkmm", "mkkmm", "mmmmm"}, bmp::Format::Bits24));
    const Catalogue names = readCatalogue(tree.dir());
    ASSERT_EQ(names.diskName(0), "a-dot.bmp");
    ASSERT_EQ(names.diskName(9), "Zed.bmp");

    EXPECT_EQ(findTwins(tree.dir(), names, ImageChoice::Auto, std::nullopt), (GlyphGroups{{0, 2, 8, 9}, {1, 4}}));
    // Cut into one image, the strip of two is a glyph of its own.
    EXPECT_EQ(findTwins(tree.dir(), names, ImageChoice::One, std::nullopt), (GlyphGroups{{0, 2, 8, 9}, {1, 4}}));
    // Near twins have one image size, but twins stay twins.
    EXPECT_EQ(findTwins(tree.dir(), names, ImageChoice::Auto, 1), (GlyphGroups{{0, 2, 7, 8, 9}, {1, 4}}));
    EXPECT_EQ(findTwins(tree.dir(), names, ImageChoice::Auto, 0), (GlyphGroups{{0, 2, 8, 9}, {1, 4}}));

    std::vector<std::size_t> asked;
    EXPECT_EQ(findTwins(tree.dir(), names, ImageChoice::Auto, std::nullopt,
                        [&](std::size_t done) {
                            asked.push_back(done);
                            return done < 2;
                        }),
              std::nullopt);
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace pixmoor
