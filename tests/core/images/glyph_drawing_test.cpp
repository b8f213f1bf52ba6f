// Pixel-by-pixel checks of what a button cell paints: small glyphs drawn as
// character art, pictures compared as character art so a failure shows the
// whole cell.
#include "core/images/glyph_drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/glyph_art.h"

namespace pixmoor {
namespace {

const ButtonColors kColors{rgb(0xC0, 0xC8, 0xD0), rgb(0xF0, 0xF4, 0xF8), rgb(0x50, 0x58, 0x60)};

// Letters for glyph colours; F, H and S stand for the button colours and '.'
// for a pixel the cell leaves alone.
const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({
        {'m', rgb(255, 0, 255)}, {'o', rgb(255, 128, 0)}, {'F', kColors.face},
        {'H', kColors.highlight}, {'S', kColors.shadow},
    });
    return colours;
}

Bitmap art(const std::vector<std::string>& rows) { return glyph_art::art(palette(), rows); }

Bitmap filled(int w, int h, Rgb colour)
{
    Bitmap b;
    b.width = w;
    b.height = h;
    b.pixels.assign(std::size_t(w) * std::size_t(h), colour);
    return b;
}

void set(Bitmap& b, int x, int y, Rgb colour)
{
    b.pixels[std::size_t(y) * std::size_t(b.width) + std::size_t(x)] = colour;
}

std::string show(const CellPicture& p)
{
    return glyph_art::picture(palette(), p.width, p.height, [&p](int x, int y) { return p.at(x, y); });
}

using glyph_art::lines;

const char* name(ButtonLook look)
{
    switch (look) {
    case ButtonLook::Up: return "up";
    case ButtonLook::Disabled: return "disabled";
    case ButtonLook::Pressed: return "pressed";
    case ButtonLook::Selected: return "selected";
    }
    return "?";
}

constexpr ButtonLook kLooks[] = {ButtonLook::Up, ButtonLook::Disabled, ButtonLook::Pressed,
                                 ButtonLook::Selected};

TEST(ImageCount, OneToFourKeptAboveFourCappedBelowOneKeepsOld)
{
    struct Case { int current, requested, expected; };
    const Case cases[] = {
        {1, 1, 1}, {1, 4, 4}, {4, 2, 2}, {3, 3, 3},
        {2, 5, 4}, {1, INT_MAX, 4},
        {3, 0, 3}, {2, -7, 2}, {4, INT_MIN, 4}, {1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applyImageCount(c.current, c.requested), c.expected)
            << "current " << c.current << " requested " << c.requested;
}

TEST(Look, DisabledWinsThenSelectedThenPressed)
{
    struct Case { bool enabled, down, pressing; ButtonLook expected; };
    const Case cases[] = {
        {true, false, false, ButtonLook::Up},
        {true, false, true, ButtonLook::Pressed},
        {true, true, false, ButtonLook::Selected},
        {true, true, true, ButtonLook::Selected},
        {false, false, false, ButtonLook::Disabled},
        {false, true, false, ButtonLook::Disabled},
        {false, false, true, ButtonLook::Disabled},
        {false, true, true, ButtonLook::Disabled},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buttonLook(c.enabled, c.down, c.pressing), c.expected)
            << c.enabled << c.down << c.pressing;
}

// Frames, the checkerboard and the ground, on an empty glyph and a cell wider
// than high so that swapped axes or misplaced corners show.
TEST(CellFrame, EdgesCheckerboardAndGround)
{
    struct Case {
        ButtonLook look;
        bool hot;
        bool flat;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> none{".....", ".....", ".....", "....."};
    const std::vector<std::string> raised{"HHHHS", "H...S", "H...S", "SSSSS"};
    const std::vector<std::string> sunken{"SSSSH", "S...H", "S...H", "HHHHH"};
    const std::vector<std::string> checker{"SSSSH", "SHFHH", "SFHFH", "HHHHH"};
    const std::vector<std::string> raisedFace{"HHHHS", "HFFFS", "HFFFS", "SSSSS"};
    const std::vector<std::string> sunkenFace{"SSSSH", "SFFFH", "SFFFH", "HHHHH"};
    const Case cases[] = {
        {ButtonLook::Up, false, true, none},
        {ButtonLook::Up, true, true, raised},
        {ButtonLook::Pressed, true, true, sunken},
        {ButtonLook::Pressed, false, true, sunken},
        {ButtonLook::Selected, true, true, sunken},
        {ButtonLook::Selected, false, true, checker},
        {ButtonLook::Disabled, true, true, none},
        {ButtonLook::Disabled, false, true, none},
        {ButtonLook::Up, false, false, raisedFace},
        {ButtonLook::Disabled, true, false, raisedFace},
        {ButtonLook::Pressed, true, false, sunkenFace},
        {ButtonLook::Selected, false, false, checker},
        {ButtonLook::Selected, true, false, sunkenFace},
    };
    for (const Case& c : cases) {
        const CellPicture p = drawButtonCell(Bitmap{}, 1, c.look, c.hot, 5, 4, kColors, c.flat);
        EXPECT_EQ(show(p), lines(c.expected))
            << name(c.look) << (c.hot ? " hot" : "") << (c.flat ? "" : " not flat");
    }
}

// Each image j of the strip is 2x2: a mark in its top-left pixel, its own key
// colour elsewhere. Only the mark of the image the look uses may appear, at
// the centred place, shifted in the pressed and selected looks.
TEST(CellImage, EachLookUsesItsImageForOneToFourImages)
{
    const char marks[] = {'r', 'e', 'b', 'y'};
    const char keys[] = {'c', 'm', 'o', 'k'};
    struct Case { int count; ButtonLook look; char mark; int x, y; };
    const Case cases[] = {
        {1, ButtonLook::Up, 'r', 2, 2}, {1, ButtonLook::Pressed, 'r', 3, 3},
        {1, ButtonLook::Selected, 'r', 3, 3}, {1, ButtonLook::Disabled, 0, 0, 0},
        {2, ButtonLook::Up, 'r', 2, 2}, {2, ButtonLook::Pressed, 'r', 3, 3},
        {2, ButtonLook::Selected, 'r', 3, 3}, {2, ButtonLook::Disabled, 'e', 2, 2},
        {3, ButtonLook::Up, 'r', 2, 2}, {3, ButtonLook::Pressed, 'b', 3, 3},
        {3, ButtonLook::Selected, 'r', 3, 3}, {3, ButtonLook::Disabled, 'e', 2, 2},
        {4, ButtonLook::Up, 'r', 2, 2}, {4, ButtonLook::Pressed, 'b', 3, 3},
        {4, ButtonLook::Selected, 'y', 3, 3}, {4, ButtonLook::Disabled, 'e', 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows(2);
        for (int j = 0; j < c.count; ++j) {
            rows[0] += std::string{marks[j], keys[j]};
            rows[1] += std::string{keys[j], keys[j]};
        }
        // Hot, so that no checkerboard hides the inner area.
        const CellPicture p =
            drawButtonCell(art(rows), c.count, c.look, true, 6, 6, kColors);
        for (int y = 1; y < 5; ++y) {
            for (int x = 1; x < 5; ++x) {
                const bool markHere = c.mark && x == c.x && y == c.y;
                EXPECT_EQ(p.at(x, y), markHere ? std::optional<Rgb>(palette().at(c.mark))
                                               : std::nullopt)
                    << "N=" << c.count << ' ' << name(c.look) << " at " << x << ',' << y
                    << '\n' << show(p);
            }
        }
    }
}

// Counts as the "Auto" choice gives them (width div height through the count
// rule), then the widths of the strips and which strip each look takes. Image
// j is solid colour j with its own key colour in its bottom-left pixel; the
// leftover columns have a colour of their own that must never be drawn.
TEST(CellImage, AutoCountsCutTheStripAndNeverShowLeftoverColumns)
{
    struct Case {
        int w, h, oldCount;
        int count, imageWidth;
        int pressedImage, selectedImage;
    };
    const Case cases[] = {
        {64, 16, 1, 4, 16, 2, 3},
        {48, 16, 1, 3, 16, 2, 0},
        {33, 16, 1, 2, 16, 0, 0},
        {80, 16, 1, 4, 20, 2, 3},
        {16, 16, 2, 1, 16, 0, 0},
        {16, 32, 1, 1, 16, 0, 0},
        {16, 32, 3, 3, 5, 2, 0},
    };
    const Rgb leftover = rgb(1, 2, 3);
    auto solid = [](int j) { return rgb(Rgb(10 + j), 20, 30); };
    auto key = [](int j) { return rgb(200, Rgb(j), 0); };
    for (const Case& c : cases) {
        const int n = applyImageCount(c.oldCount, c.w / c.h);
        ASSERT_EQ(n, c.count) << c.w << 'x' << c.h;
        Bitmap b = filled(c.w, c.h, leftover);
        for (int j = 0; j < n; ++j)
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.imageWidth; ++x)
                    set(b, j * c.imageWidth + x, y, y == c.h - 1 && x == 0 ? key(j) : solid(j));

        struct Expect { ButtonLook look; int image; int shift; };
        const Expect expects[] = {
            {ButtonLook::Up, 0, 0},
            {ButtonLook::Pressed, c.pressedImage, 1},
            {ButtonLook::Selected, c.selectedImage, 1},
        };
        for (const Expect& e : expects) {
            const CellPicture p = drawButtonCell(b, n, e.look, true, 34, 34, kColors);
            const int left = 1 + (32 - c.imageWidth + 1) / 2 + e.shift;
            const int top = 1 + (32 - c.h + 1) / 2 + e.shift;
            for (int y = 1; y < 33; ++y) {
                for (int x = 1; x < 33; ++x) {
                    const bool inside = x >= left && x < left + c.imageWidth && y >= top &&
                                        y < top + c.h;
                    const bool keyPixel = x == left && y == top + c.h - 1;
                    const auto expected = inside && !keyPixel
                                              ? std::optional<Rgb>(solid(e.image))
                                              : std::nullopt;
                    ASSERT_EQ(p.at(x, y), expected)
                        << c.w << 'x' << c.h << ' ' << name(e.look) << " at " << x << ',' << y;
                }
            }
        }
    }
}

// Each pixel of the glyph names its own place, so the whole cell can be
// checked: inside the placed image every pixel is the glyph's pixel at the
// matching place, outside it the inner area is untouched.
Rgb placeCode(int x, int y)
{
    return rgb(std::uint8_t(x & 0xFF), std::uint8_t(y & 0xFF),
               std::uint8_t(((x >> 8) & 0xF) << 4 | ((y >> 8) & 0xF)));
}

TEST(CellImage, PlacementCentresShiftsAndClipsAtTheCellEdges)
{
    struct Case {
        int w, h, count;
        ButtonLook look;
        int cellW, cellH;
        int left, top;
    };
    const Case cases[] = {
        {16, 16, 1, ButtonLook::Up, 34, 34, 9, 9},
        {16, 16, 1, ButtonLook::Pressed, 34, 34, 10, 10},
        {16, 16, 1, ButtonLook::Selected, 34, 34, 10, 10},
        {15, 15, 1, ButtonLook::Up, 34, 34, 10, 10},
        {15, 15, 1, ButtonLook::Pressed, 34, 34, 11, 11},
        {15, 15, 1, ButtonLook::Selected, 34, 34, 11, 11},
        // Rounding toward zero: (32 - 64 + 1) div 2 is -15, not -16.
        {64, 16, 1, ButtonLook::Up, 34, 34, -14, 9},
        {64, 16, 1, ButtonLook::Pressed, 34, 34, -13, 10},
        {16, 64, 1, ButtonLook::Up, 34, 34, 9, -14},
        {40, 40, 1, ButtonLook::Up, 34, 34, -2, -2},
        {3000, 20, 1, ButtonLook::Up, 34, 34, -1482, 7},
        {20, 3000, 1, ButtonLook::Selected, 34, 34, 8, -1481},
        // The command bar's buttons: 39 x 36 with a 32 x 32 image.
        {32, 32, 1, ButtonLook::Up, 39, 36, 4, 2},
        {32, 32, 1, ButtonLook::Pressed, 39, 36, 5, 3},
        {32, 16, 2, ButtonLook::Up, 34, 34, 9, 9},
        {32, 16, 2, ButtonLook::Disabled, 34, 34, 9, 9},
    };
    for (const Case& c : cases) {
        const Bitmap b = glyph_art::bitmapOf(c.w, c.h, placeCode);
        const int imageWidth = c.w / c.count;
        const int imageLeft = c.look == ButtonLook::Disabled ? imageWidth : 0;
        const CellPicture p = drawButtonCell(b, c.count, c.look, true, c.cellW, c.cellH, kColors);
        ASSERT_EQ(p.width, c.cellW);
        ASSERT_EQ(p.height, c.cellH);
        for (int y = 0; y < c.cellH; ++y) {
            for (int x = 0; x < c.cellW; ++x) {
                const int ix = x - c.left;
                const int iy = y - c.top;
                const bool inside = ix >= 0 && ix < imageWidth && iy >= 0 && iy < c.h;
                const bool border = x == 0 || y == 0 || x == c.cellW - 1 || y == c.cellH - 1;
                std::optional<Rgb> expected;
                if (inside) {
                    if (ix != 0 || iy != c.h - 1)
                        expected = placeCode(imageLeft + ix, iy);
                } else if (border) {
                    continue;  // the frame's pixels
                }
                ASSERT_EQ(p.at(x, y), expected)
                    << c.w << 'x' << c.h << ' ' << name(c.look) << " at " << x << ',' << y;
            }
        }
    }
}

// A single image disabled: black pixels in shadow over a highlight copy one
// pixel to the lower right, on a face ground that is itself the key colour,
// so nothing of the white ground is drawn.
TEST(CellImage, DisabledSingleImageIsEmbossed)
{
    const Bitmap lines6 = art({
        "wwwwww",
        "wkkkkw",
        "wkwwww",
        "wkwwww",
        "wwwwkw",
        "wwwwww",
    });
    // Black in the bottom-left corner makes the shadow the key colour: the
    // lines vanish and the face ground shows.
    const Bitmap blackCorner = art({
        "www",
        "wkw",
        "kww",
    });
    // Every colour other than black plays no part.
    const Bitmap colours = art({
        "rgbe",
        "wkyo",
        "mgcw",
    });
    struct Case { const Bitmap* glyph; int cell; std::vector<std::string> expected; };
    const Case cases[] = {
        {&lines6, 8,
         {
             "........",
             "........",
             "..SSSS..",
             "..SHHHH.",
             "..SH....",
             "...H.S..",
             "......H.",
             "........",
         }},
        {&blackCorner, 5,
         {
             ".....",
             ".FFF.",
             ".F.F.",
             "..FH.",
             ".....",
         }},
        {&colours, 6,
         {
             "......",
             "......",
             "......",
             "..S...",
             "...H..",
             "......",
         }},
    };
    for (const Case& c : cases) {
        for (bool hot : {false, true}) {
            const CellPicture p =
                drawButtonCell(*c.glyph, 1, ButtonLook::Disabled, hot, c.cell, c.cell, kColors);
            EXPECT_EQ(show(p), lines(c.expected)) << (hot ? "hot" : "");
        }
    }
}

// Two images or more disabled: image 1 with white, grey and the whole
// bitmap's bottom-left colour replaced (each test on the original colour,
// the later replacement winning), then its own recoloured bottom-left colour
// left undrawn.
TEST(CellImage, DisabledImageOneIsRecoloured)
{
    struct Case { const char* what; std::vector<std::string> glyph; std::vector<std::string> expected; };
    const Case cases[] = {
        {"white, grey and the transparent red replaced; own key green undrawn",
         {"rrrwgr", "rrrekb"}, {".....", ".HSF.", "..kb.", "....."}},
        {"transparent white becomes face, not highlight",
         {"wwwwgr", "wwwbwe"}, {".....", ".FSr.", "..Fe.", "....."}},
        {"a white key leaves highlight undrawn",
         {"rrrwrg", "rrrwbr"}, {".....", "..FS.", "..bF.", "....."}},
        {"transparent grey becomes face, not shadow",
         {"ggggwb", "gggkgr"}, {".....", ".FHb.", "..Fr.", "....."}},
    };
    for (const Case& c : cases) {
        const CellPicture p =
            drawButtonCell(art(c.glyph), 2, ButtonLook::Disabled, false, 5, 4, kColors);
        EXPECT_EQ(show(p), lines(c.expected)) << c.what;
    }
}

// The up, pressed and selected looks leave undrawn the colour of the image's
// own bottom-left pixel, not that of the whole bitmap.
TEST(CellImage, KeyColourIsTheImagesOwnBottomLeftPixel)
{
    const Bitmap b = art({"rbe" "bbb" "ber" "reb", "rbb" "bbb" "bre" "err"});
    struct Case { ButtonLook look; std::vector<std::string> expected; };
    const Case cases[] = {
        {ButtonLook::Up,
         {"HHHHHHS", "H.....S", "H..be.S", "H..bb.S", "H.....S", "SSSSSSS"}},
        {ButtonLook::Pressed,
         {"SSSSSSH", "S.....H", "S.....H", "S...erH", "S...reH", "HHHHHHH"}},
        {ButtonLook::Selected,
         {"SSSSSSH", "S.....H", "S.....H", "S..r.bH", "S...rrH", "HHHHHHH"}},
    };
    for (const Case& c : cases) {
        const CellPicture p = drawButtonCell(b, 4, c.look, true, 7, 6, kColors);
        EXPECT_EQ(show(p), lines(c.expected)) << name(c.look);
    }
}

// The checkerboard fills the inner area of a selected cell under its glyph,
// and goes away while the pointer is over the cell.
TEST(CellImage, SelectedCheckerboardOnlyWithoutPointer)
{
    const Bitmap b = art({"ky", "yy"});
    const CellPicture away = drawButtonCell(b, 1, ButtonLook::Selected, false, 6, 6, kColors);
    EXPECT_EQ(show(away), lines({"SSSSSH", "SHFHFH", "SFHFHH", "SHFkFH", "SFHFHH", "HHHHHH"}));
    const CellPicture over = drawButtonCell(b, 1, ButtonLook::Selected, true, 6, 6, kColors);
    EXPECT_EQ(show(over), lines({"SSSSSH", "S....H", "S....H", "S..k.H", "S....H", "HHHHHH"}));
}

// Glyphs that hold no image to draw: the picture is the frame and ground alone.
TEST(CellImage, NoImageForEmptyNarrowOrBrokenGlyphs)
{
    Bitmap shortStore = filled(4, 4, rgb(9, 9, 9));
    shortStore.pixels.resize(7);
    Bitmap noHeight;
    noHeight.width = 10;
    Bitmap noWidth;
    noWidth.height = 10;
    Bitmap negative = filled(2, 2, rgb(9, 9, 9));
    negative.width = -2;
    negative.height = -2;
    struct Case { const char* what; Bitmap glyph; int count; };
    const Case cases[] = {
        {"empty", Bitmap{}, 1},
        {"height 0", noHeight, 1},
        {"width 0", noWidth, 1},
        {"narrower than its image count", filled(3, 2, rgb(9, 9, 9)), 4},
        {"pixel store shorter than its size", shortStore, 1},
        {"negative size", negative, 1},
    };
    for (const Case& c : cases) {
        for (ButtonLook look : kLooks) {
            for (bool hot : {false, true}) {
                const CellPicture p = drawButtonCell(c.glyph, c.count, look, hot, 7, 6, kColors);
                const CellPicture bare = drawButtonCell(Bitmap{}, 1, look, hot, 7, 6, kColors);
                EXPECT_EQ(show(p), show(bare)) << c.what << ' ' << name(look);
            }
        }
    }
}

// The widget blits a cell as premultiplied ARGB, which holds only when every
// pixel is either wholly clear (all bits 0) or wholly opaque: over every
// look, hot or not, flat or framed, for glyphs that fit, overflow and carry
// stray bits above their 24 colour bits.
TEST(CellPicture, EveryPixelIsWhollyClearOrWhollyOpaque)
{
    Bitmap stray = art({"rmgb", "ekyo", "mmmm"});
    for (Rgb& p : stray.pixels)
        p |= 0xA5000000u;
    const struct {
        const char* what;
        Bitmap glyph;
        int count;
    } glyphs[] = {
        {"one image with a key", art({"rkk", "krk", "mmm"}), 1},
        {"four images", art({"remmbmym", "mmmmmmmm"}), 4},
        {"larger than the cell", filled(40, 30, rgb(1, 2, 3)), 1},
        {"stray bits above the colours", stray, 2},
        {"empty", Bitmap{}, 1},
    };
    for (const auto& g : glyphs) {
        for (ButtonLook look : kLooks) {
            for (bool hot : {false, true}) {
                for (bool flat : {true, false}) {
                    const CellPicture p = drawButtonCell(g.glyph, g.count, look, hot, 12, 10, kColors, flat);
                    for (int y = 0; y < p.height; ++y)
                        for (int x = 0; x < p.width; ++x) {
                            const std::uint32_t raw = p.raw(x, y);
                            ASSERT_TRUE(raw == 0 || (raw >> 24) == 0xFF)
                                << g.what << ' ' << name(look) << (hot ? " hot" : "") << (flat ? " flat" : "")
                                << " at " << x << ',' << y << ": " << std::hex << raw;
                        }
                }
            }
        }
    }
}

// The glyph alone: every pixel it paints is the cell's pixel there, and
// every other pixel of the cell is what the cell paints without a glyph
// (its edge, the selected pattern, or nothing), over every look, hot or
// not, with a glyph whose colours are those of the edge and the pattern.
TEST(CellGlyph, IsTheCellLessItsEdgeAndPattern)
{
    const Bitmap glyph = art({"HSFm", "FHSk", "mmmm"});
    Bitmap wide = filled(9, 8, kColors.highlight);  // larger than the cell
    set(wide, 0, 7, rgb(255, 0, 255));
    set(wide, 4, 3, rgb(0, 0, 0));  // something for the embossed look to draw
    for (const auto& [g, count] : {std::pair{glyph, 1}, std::pair{glyph, 2}, std::pair{wide, 1}}) {
        for (ButtonLook look : kLooks) {
            for (bool hot : {false, true}) {
                SCOPED_TRACE(std::string(name(look)) + (hot ? " hot" : "") + " of " + std::to_string(g.width));
                const CellPicture cell = drawButtonCell(g, count, look, hot, 8, 7, kColors);
                const CellPicture bare = drawButtonCell(Bitmap{}, count, look, hot, 8, 7, kColors);
                const CellPicture alone = drawCellGlyph(g, count, look, 8, 7, kColors);
                ASSERT_EQ(alone.pixels.size(), cell.pixels.size());
                int painted = 0;
                for (int y = 0; y < cell.height; ++y)
                    for (int x = 0; x < cell.width; ++x) {
                        painted += alone.painted(x, y);
                        EXPECT_EQ(cell.raw(x, y), alone.painted(x, y) ? alone.raw(x, y) : bare.raw(x, y))
                            << x << ',' << y;
                    }
                EXPECT_GT(painted, 0);
            }
        }
    }
    EXPECT_THROW(drawCellGlyph(glyph, 5, ButtonLook::Up, 34, 34, kColors), std::invalid_argument);
    EXPECT_THROW(drawCellGlyph(glyph, 1, ButtonLook::Up, -1, 34, kColors), std::invalid_argument);
}

TEST(CellPicture, TinyCellsClipEverythingAndBadArgumentsAreRefused)
{
    const Bitmap big = filled(200, 100, rgb(9, 9, 9));
    for (int side : {0, 1, 2}) {
        for (ButtonLook look : kLooks) {
            const CellPicture p = drawButtonCell(big, 1, look, false, side, side, kColors);
            EXPECT_EQ(p.pixels.size(), std::size_t(side) * std::size_t(side));
        }
    }
    const CellPicture one = drawButtonCell(Bitmap{}, 1, ButtonLook::Up, true, 1, 1, kColors);
    EXPECT_EQ(show(one), "S\n");

    EXPECT_THROW(drawButtonCell(big, 0, ButtonLook::Up, false, 34, 34, kColors), std::invalid_argument);
    EXPECT_THROW(drawButtonCell(big, 5, ButtonLook::Up, false, 34, 34, kColors), std::invalid_argument);
    EXPECT_THROW(drawButtonCell(big, 1, ButtonLook::Up, false, -1, 34, kColors), std::invalid_argument);
    EXPECT_THROW(drawButtonCell(big, 1, ButtonLook::Up, false, 34, kMaxCellSide + 1, kColors),
                 std::invalid_argument);
}

// What a page keeps of a glyph: the part a cell names draws, in every look,
// image count, pointer and ground, exactly what the whole glyph draws, for
// glyphs that fit, overflow one way or both, odd and even, strips whose
// width the count does not divide, and cells of any size; and it stays
// within its stated bound however large the glyph.
TEST(CellPart, DrawsWhatTheWholeGlyphDraws)
{
    std::mt19937 random(11);
    // Key, black (the embossed look's own), white and grey (the recoloured
    // look's) and two more, so that every rule meets every colour.
    const Rgb colours[] = {rgb(255, 0, 255), 0, rgb(255, 255, 255), rgb(128, 128, 128), rgb(0, 128, 0),
                           rgb(250, 250, 5)};
    const struct {
        int width, height;
    } glyphs[] = {{1, 1}, {16, 16}, {34, 34}, {35, 35}, {36, 37}, {64, 16}, {137, 50}, {4001, 16}, {16, 3000},
                  {101, 100}, {1000, 999}};
    const struct {
        int width, height;
    } cells[] = {{34, 34}, {7, 6}, {33, 35}, {1, 1}, {0, 0}};
    for (const auto& g : glyphs) {
        Bitmap whole = filled(g.width, g.height, 0);
        for (Rgb& p : whole.pixels)
            p = colours[random() % std::size(colours)];
        for (const auto& c : cells) {
            const Bitmap part = partOf(whole, cellPart(g.width, g.height, c.width, c.height));
            const std::string what = std::to_string(g.width) + "x" + std::to_string(g.height) + " in " +
                                     std::to_string(c.width) + "x" + std::to_string(c.height);
            if (part.whole()) {
                EXPECT_LE(g.width * g.height, 2 * (c.height + 3) * 10 * (c.width + 3)) << what;
            } else {
                EXPECT_LE(part.heldHeight(), c.height + 3) << what;
                EXPECT_LE(part.heldWidth(), 10 * (c.width + 3)) << what;
            }
            if (g.width <= c.width && g.height <= c.height) {
                EXPECT_TRUE(part.whole()) << what;
            }
            for (int count = 1; count <= 4; ++count)
                for (ButtonLook look : kLooks)
                    for (bool hot : {false, true})
                        for (bool flat : {true, false})
                            ASSERT_EQ(show(drawButtonCell(part, count, look, hot, c.width, c.height, kColors, flat)),
                                      show(drawButtonCell(whole, count, look, hot, c.width, c.height, kColors, flat)))
                                << what << ", " << count << " images, " << name(look) << (hot ? " hot" : "")
                                << (flat ? " flat" : "");
        }
    }
}

}  // namespace
}  // namespace pixmoor
