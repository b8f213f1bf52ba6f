// Where a glyph appears in a picture: pictures drawn as character art from
// known glyphs (exact, cropped with a button face round them, enlarged,
// over another face, holding two glyphs or none), each with the place
// expected; and the index held to a plain search over every place and scale.
#include "core/images/picture_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/glyph_art.h"
#include "support/search_art.h"

namespace pixmoor {
namespace {

using search_art::art;
using search_art::kArrow;
using search_art::kDisk;

// Each pixel of picture as a scale x scale block.
Bitmap enlarged(const Bitmap& picture, int scale)
{
    return glyph_art::bitmapOf(picture.width * scale, picture.height * scale,
                               [&](int x, int y) { return picture.at(x / scale, y / scale); });
}


struct Case {
    const char* what;
    std::vector<std::string> picture;
    int scale;  // the picture enlarged so
    std::optional<PictureMatch> disk;
    std::optional<PictureMatch> arrow;
};

TEST(PictureSearch, FindsEachGlyphWhereItStands)
{
    const Case cases[] = {
        {"the glyph itself", kDisk, 1, PictureMatch{0, 0, 1}, std::nullopt},
        {"a cell's crop, the face round it",
         {"FFFFFFFF",
          "FFFFFFFF",
          "FFkkkkFF",
          "FFkwwkFF",
          "FFkkkkFF",
          "FFkbbkFF",
          "FFFFFFFF"},
         1, PictureMatch{1, 1, 1}, std::nullopt},
        {"the same crop at 2x", {}, 2, PictureMatch{2, 2, 2}, std::nullopt},
        {"the same crop at 3x", {}, 3, PictureMatch{3, 3, 3}, std::nullopt},
        {"another face under the transparent pixels, each pixel of it different",
         {"GrGy",
          "kkkk",
          "kwwk",
          "kkkk",
          "kbbk",
          "cGeG"},
         1, PictureMatch{-1, 0, 1}, std::nullopt},
        {"cut tight round what the glyph draws",
         {"kkkk",
          "kwwk",
          "kkkk",
          "kbbk"},
         1, PictureMatch{-1, -1, 1}, std::nullopt},
        {"a toolbar holding both",
         {"FFFFFFFFFFFF",
          "FkkkkFFFFkFF",
          "FkwwkFFFkwkF",
          "FkkkkFFkwwwk",
          "FkbbkFFFFkFF",
          "FFFFFFFFFFFF"},
         1, PictureMatch{0, 0, 1}, PictureMatch{7, 1, 1}},
        {"both at 2x", {}, 2, PictureMatch{0, 0, 2}, PictureMatch{14, 2, 2}},
        {"neither: one pixel of each differs",
         {"FFFFFFFFFFFF",
          "FkkkkFFFFkFF",
          "FkwwkFFFkwkF",
          "FkkkkFFkwwkk",
          "FkbrkFFFFkFF",
          "FFFFFFFFFFFF"},
         1, std::nullopt, std::nullopt},
        {"too small for the whole glyph", {"kkkk", "kwwk", "kkkk"}, 1, std::nullopt, std::nullopt},
    };
    std::vector<std::string> last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without a picture of its own enlarges the one before it.
        if (!c.picture.empty())
            last = c.picture;
        const Bitmap picture = enlarged(art(last), c.scale);
        const PictureIndex index(picture);
        EXPECT_EQ(index.find(art(kDisk), 1), c.disk);
        EXPECT_EQ(index.find(art(kArrow), 1), c.arrow);
    }
}

TEST(PictureSearch, AnEnlargementMustBeWhole)
{
    // At 2x, from an odd place, with one pixel of one block wrong.
    Bitmap picture = enlarged(art({"FFFFFFFF", "FkkkkFFF", "FkwwkFFF", "FkkkkFFF", "FkbbkFFF", "FFFFFFFF"}), 2);
    picture = glyph_art::bitmapOf(picture.width + 1, picture.height + 1, [&](int x, int y) {
        return x == 0 || y == 0 ? rgb(0xC0, 0xC0, 0xC0) : picture.at(x - 1, y - 1);
    });
    EXPECT_EQ(findInPicture(picture, art(kDisk), 1), (PictureMatch{1, 1, 2}));
    // The first pixel of the first white block: glyph pixel (2, 2) at 2x from (1, 1).
    picture.pixels[std::size_t(1 + 2 * 2) * std::size_t(picture.width) + std::size_t(1 + 2 * 2)] = rgb(0, 0, 0);
    EXPECT_EQ(findInPicture(picture, art(kDisk), 1), std::nullopt);
}

TEST(PictureSearch, TheSmallestScaleThenTheTopmostThenTheLeftmostPlace)
{
    const Bitmap glyph = art({"kw", "mm"});
    // At 1x at (3, 0) and (0, 2); at 2x at (0, 2) too, since "kkww" over
    // "kkww" is the glyph's top row enlarged.
    const Bitmap picture = art({"FFFkwF", "FFFFFF", "kkwwFF", "kkwwFF"});
    EXPECT_EQ(findInPicture(picture, glyph, 1), (PictureMatch{3, 0, 1}));
    const Bitmap wide = art({"kkwwFF", "kkwwFF"});
    EXPECT_EQ(findInPicture(wide, glyph, 1), (PictureMatch{1, 0, 1}));
    // A 2x picture in which the glyph also stands at 1x.
    EXPECT_EQ(findInPicture(enlarged(art({"kw", "FF"}), 4), glyph, 1), (PictureMatch{3, 0, 1}));
    // One in which it stands at 2x only.
    EXPECT_EQ(findInPicture(enlarged(art({"kwk", "FFF"}), 2), art({"kwk", "mmm"}), 1), (PictureMatch{0, 0, 2}));
}

TEST(PictureSearch, TheFirstImageAsTheImageCountCutsIt)
{
    // Two images: the first a black square, the second a blue one; the
    // bottom-left pixel of the whole glyph is its transparent colour.
    const Bitmap glyph = art({"mkkmmbbm", "mkkmmbbm", "mmmmmmmm"});
    const Bitmap picture = art({"FkkF", "FkkF", "FFFF"});
    EXPECT_EQ(findInPicture(picture, glyph, 2), (PictureMatch{0, 0, 1}));
    EXPECT_EQ(findInPicture(picture, glyph, 0), std::nullopt) << "below 1 is 1: the whole glyph";
    EXPECT_EQ(findInPicture(picture, glyph, 1), std::nullopt);
    // Four images of width 2: the first, a black bar, stands at the square's left.
    EXPECT_EQ(findInPicture(picture, glyph, 9), (PictureMatch{0, 0, 1}));
}

TEST(PictureSearch, AGlyphThatDrawsNothingIsFoundNowhere)
{
    const Bitmap picture = art({"FFF", "FFF"});
    EXPECT_EQ(findInPicture(picture, art({"FF", "FF"}), 1), std::nullopt) << "its one colour is transparent";
    EXPECT_EQ(findInPicture(picture, Bitmap{}, 1), std::nullopt);
    EXPECT_EQ(findInPicture(picture, art({"kkk"}), 4), std::nullopt) << "images of no width";
    Bitmap broken = art({"kk", "kk"});
    broken.pixels.pop_back();
    EXPECT_EQ(findInPicture(picture, broken, 1), std::nullopt);
    EXPECT_EQ(findInPicture(Bitmap{}, art({"km"}), 1), std::nullopt);
}

TEST(PictureSearch, APixelThatIsNoPlainColourMatchesOnlyTransparentOnes)
{
    Bitmap picture = art({"kw", "FF"});
    const Bitmap glyph = art({"kw", "mm"});
    EXPECT_EQ(findInPicture(picture, glyph, 1), (PictureMatch{0, 0, 1}));
    picture.pixels[0] |= 0x01000000u;  // black, not quite opaque
    EXPECT_EQ(findInPicture(picture, glyph, 1), std::nullopt);
    picture = art({"kw", "FF"});
    picture.pixels[2] |= 0x01000000u;  // under a transparent pixel
    EXPECT_EQ(findInPicture(picture, glyph, 1), (PictureMatch{0, 0, 1}));
}

TEST(PictureSearch, RefusesAPictureTooLargeOrMisshapen)
{
    Bitmap misshapen = art({"kw"});
    misshapen.width = 3;
    EXPECT_THROW(PictureIndex{misshapen}, std::invalid_argument);
    Bitmap huge;
    huge.width = 4097;
    huge.height = 4096;
    EXPECT_THROW(PictureIndex{huge}, std::length_error);
}

// The plain search the index must agree with: every scale, every place, every pixel.
std::optional<PictureMatch> everyPlace(const Bitmap& picture, const Bitmap& glyph)
{
    const Rgb key = glyph.at(0, glyph.height - 1);
    bool draws = false;
    for (Rgb p : glyph.pixels)
        draws = draws || p != key;
    if (!draws)
        return std::nullopt;
    for (int s = 1; s <= kMaxPictureScale; ++s) {
        for (int oy = -glyph.height * s; oy < picture.height; ++oy) {
            for (int ox = -glyph.width * s; ox < picture.width; ++ox) {
                bool same = true;
                for (int y = 0; y < glyph.height * s && same; ++y) {
                    for (int x = 0; x < glyph.width * s && same; ++x) {
                        const Rgb g = glyph.at(x / s, y / s);
                        if (g == key)
                            continue;
                        const int px = ox + x, py = oy + y;
                        same = px >= 0 && py >= 0 && px < picture.width && py < picture.height
                               && picture.at(px, py) == g;
                    }
                }
                if (same)
                    return PictureMatch{ox, oy, s};
            }
        }
    }
    return std::nullopt;
}

TEST(PictureSearch, AgreesWithASearchOfEveryPlace)
{
    // Three colours and small sizes, so that glyphs appear, half appear
    // and are enlarged often enough.
    std::uint64_t state = 12345;
    auto next = [&](unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((state >> 33) % n);
    };
    const Rgb colours[] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 255)};
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        const int gw = 1 + int(next(3)), gh = 1 + int(next(3));
        const Bitmap glyph = glyph_art::bitmapOf(gw, gh, [&](int, int) { return colours[next(3)]; });
        // Half the pictures are an enlargement of something holding the glyph.
        Bitmap picture;
        if (next(2)) {
            const int s = 1 + int(next(3));
            const int pw = gw + int(next(3)), ph = gh + int(next(3));
            const int gx = int(next(unsigned(pw - gw + 1))), gy = int(next(unsigned(ph - gh + 1)));
            const Bitmap small = glyph_art::bitmapOf(pw, ph, [&](int x, int y) {
                const bool in = x >= gx && y >= gy && x < gx + gw && y < gy + gh;
                return in && next(4) != 0 ? glyph.at(x - gx, y - gy) : colours[next(2)];
            });
            picture = enlarged(small, s);
        } else {
            picture = glyph_art::bitmapOf(1 + int(next(9)), 1 + int(next(9)), [&](int, int) { return colours[next(2)]; });
        }
        const std::optional<PictureMatch> expected = everyPlace(picture, glyph);
        found += expected ? 1 : 0;
        ASSERT_EQ(findInPicture(picture, glyph, 1), expected) << "round " << round;
    }
    EXPECT_GT(found, 300);
}

}  // namespace
}  // namespace pixmoor
