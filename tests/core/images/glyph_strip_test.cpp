// A strip looked at closely: enlargements as exact squares, the greatest
// and the fitting enlargement, the strip's pieces and what lies under a
// point, the looks each image serves, and its undrawn pixels.
#include "core/images/glyph_strip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/glyph_art.h"

namespace pixmoor {
namespace {

const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({{'m', rgb(255, 0, 255)}});
    return colours;
}

// Every source pixel becomes a scale x scale square of its own value,
// painted or not, at every scale.
TEST(GlyphStrip, EnlargedPixelsAreExactSquares)
{
    CellPicture source;
    source.width = 3;
    source.height = 2;
    source.pixels = {CellPicture::kPainted | 0x112233, 0, CellPicture::kPainted | 0xFFFFFF,
                     CellPicture::kPainted | 0x000000, CellPicture::kPainted | 0xABCDEF, 0};
    for (int scale : {1, 2, 5, 16}) {
        SCOPED_TRACE(scale);
        const CellPicture big = enlarged(source, scale);
        ASSERT_EQ(big.width, 3 * scale);
        ASSERT_EQ(big.height, 2 * scale);
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x)
                ASSERT_EQ(big.raw(x, y), source.raw(x / scale, y / scale)) << x << "," << y;
    }
    EXPECT_EQ(enlarged(source, 0).width, 0);
    EXPECT_EQ(enlarged(source, 17).width, 0);
}

// A bitmap enlarged in a picture used again is the bitmap made opaque and
// enlarged, whatever the picture held before; at the same size its storage
// stays where it was.
TEST(GlyphStrip, ABitmapEnlargedInPlaceIsItsOpaquePictureEnlarged)
{
    Bitmap bitmap;
    bitmap.width = 3;
    bitmap.height = 2;
    bitmap.pixels = {0x112233, 0xFF00FF, 0xFFFFFF, 0x000000, 0xABCDEF, 0xFF00FF};
    CellPicture out = enlarged(opaquePicture(bitmap), 7);
    for (int scale : {1, 2, 2, 5, 16, 5, 5}) {
        SCOPED_TRACE(scale);
        const std::uint32_t* before = out.pixels.data();
        const bool sameSize = out.width == 3 * scale;
        enlargeInto(bitmap, scale, out);
        const CellPicture want = enlarged(opaquePicture(bitmap), scale);
        EXPECT_EQ(out.width, want.width);
        EXPECT_EQ(out.height, want.height);
        EXPECT_TRUE(out.pixels == want.pixels);
        if (sameSize) {
            EXPECT_EQ(out.pixels.data(), before);
        }
    }
    enlargeInto(bitmap, 17, out);
    EXPECT_EQ(out.width, 0);
    EXPECT_TRUE(out.pixels.empty());
}

// The faces a look is shown on: a painted pixel keeps its colour, the rest
// take the face, and the checkerboard's squares grow with the enlargement.
TEST(GlyphStrip, ALookOnAFaceKeepsItsPaintedPixelsAndFillsTheRest)
{
    CellPicture source;
    source.width = 9;
    source.height = 1;
    source.pixels.assign(9, 0);
    source.pixels[0] = CellPicture::kPainted | 0x123456;
    constexpr Rgb kFace = 0xC0C0C0;
    for (int scale : {1, 3}) {
        for (LookFace face : kLookFaces) {
            SCOPED_TRACE(std::to_string(scale) + " " + std::to_string(int(face)));
            const CellPicture shown = onFace(source, scale, face, kFace);
            ASSERT_EQ(shown.width, 9 * scale);
            ASSERT_EQ(shown.height, scale);
            for (int y = 0; y < shown.height; ++y)
                for (int x = 0; x < shown.width; ++x) {
                    Rgb want = face == LookFace::Button ? kFace : face == LookFace::Dark ? kDarkFace : 0;
                    if (face == LookFace::Checkerboard)
                        want = (x / (kCheckerSquare * scale)) % 2 == 0 ? kCheckerLight : kCheckerDark;
                    if (x < scale)
                        want = 0x123456;
                    ASSERT_EQ(shown.raw(x, y), CellPicture::kPainted | want) << x << "," << y;
                }
        }
    }
    EXPECT_EQ(onFace(source, 17, LookFace::Dark, kFace).width, 0);
}

TEST(GlyphStrip, ScalesStayWithinBoundsAndFit)
{
    EXPECT_EQ(largestScale(48, 48), 16);
    EXPECT_EQ(largestScale(1024, 1024), 4);  // 4096 x 4096 is 16 Mi pixels
    EXPECT_EQ(largestScale(4096, 4096), 1);
    EXPECT_EQ(largestScale(8192, 8192), 1);  // never below 1
    struct Case {
        int width, height, areaWidth, areaHeight, scale;
    };
    for (const Case& c : {Case{16, 16, 400, 300, 16}, Case{64, 16, 400, 300, 6}, Case{16, 16, 100, 47, 2},
                          Case{16, 16, 10, 10, 1}, Case{2000, 10, 5000, 5000, 2}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(fittingScale(c.width, c.height, c.areaWidth, c.areaHeight), c.scale);
    }
}

TEST(GlyphStrip, PiecesAreTheImagesAndTheColumnsLeftOver)
{
    // 33 x 16 in two images: two of 16 and one column no image takes.
    const StripLayout layout = layoutStrip(33, 16, 2, 3, 10);
    ASSERT_EQ(layout.parts.size(), 3u);
    EXPECT_EQ(layout.parts[0].image, 0);
    EXPECT_EQ(layout.parts[0].left, 0);
    EXPECT_EQ(layout.parts[1].image, 1);
    EXPECT_EQ(layout.parts[1].sourceLeft, 16);
    EXPECT_EQ(layout.parts[1].left, 48 + 10);
    EXPECT_EQ(layout.parts[2].image, -1);
    EXPECT_EQ(layout.parts[2].sourceLeft, 32);
    EXPECT_EQ(layout.parts[2].sourceWidth, 1);
    EXPECT_EQ(layout.width, 48 + 10 + 48 + 10 + 3);
    EXPECT_EQ(layout.height, 48);

    // Each point of a piece is its source pixel; the gaps and outside are none.
    const auto at = [&](int x, int y) { return stripPixelAt(layout, x, y); };
    EXPECT_EQ(at(0, 0)->x, 0);
    EXPECT_EQ(at(47, 47)->x, 15);
    EXPECT_EQ(at(47, 47)->y, 15);
    EXPECT_FALSE(at(48, 0));
    EXPECT_FALSE(at(57, 0));
    EXPECT_EQ(at(58, 5)->x, 16);
    EXPECT_EQ(at(58, 5)->y, 1);
    EXPECT_EQ(at(58, 5)->image, 1);
    EXPECT_EQ(at(116, 0)->x, 32);
    EXPECT_EQ(at(116, 0)->image, -1);
    EXPECT_FALSE(at(0, 48));
    EXPECT_FALSE(at(-1, 0));

    // Narrower than its count: the whole bitmap as one piece no look shows.
    const StripLayout narrow = layoutStrip(3, 16, 4, 1, 10);
    ASSERT_EQ(narrow.parts.size(), 1u);
    EXPECT_EQ(narrow.parts[0].image, -1);
    EXPECT_EQ(narrow.width, 3);
}

// The roles follow the image count as the drawing rules pick images.
TEST(GlyphStrip, EachImageServesTheLooksThatDrawIt)
{
    using L = ButtonLook;
    using Looks = std::vector<ButtonLook>;
    struct Case {
        int count;
        std::vector<Looks> images;
    };
    const std::vector<Case> cases = {
        {1, {{L::Up, L::Disabled, L::Pressed, L::Selected}}},
        {2, {{L::Up, L::Pressed, L::Selected}, {L::Disabled}}},
        {3, {{L::Up, L::Selected}, {L::Disabled}, {L::Pressed}}},
        {4, {{L::Up}, {L::Disabled}, {L::Pressed}, {L::Selected}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (int image = 0; image < c.count; ++image)
            EXPECT_EQ(looksOfImage(c.count, image), c.images[std::size_t(image)]) << image;
    }
}

TEST(GlyphStrip, KeyColouredPixelsMatchTheirImagesBottomLeft)
{
    // Two images whose bottom-left pixels differ: magenta, then white.
    const Bitmap strip = glyph_art::art(palette(), {
                                                       "mrmwrwr",
                                                       "rmmwwrr",
                                                       "mmrwrwr",
                                                   });
    ASSERT_EQ(strip.width, 7);
    EXPECT_EQ(imageKeyColour(strip, 2, 0), rgb(255, 0, 255));
    EXPECT_EQ(imageKeyColour(strip, 2, 1), rgb(255, 255, 255));
    const std::vector<std::string> expected = {
        "x.xx.x.",
        ".xxxx..",
        "xx.x.x.",
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(keyColoured(strip, 2, x, y), expected[std::size_t(y)][std::size_t(x)] == 'x') << x << "," << y;
}

}  // namespace
}  // namespace pixmoor
