// Where a glyph appears in a picture: pictures drawn as character art from
// known glyphs (exact, cropped with a button face round them, enlarged,
// over another face, holding two glyphs or none), each with the place
// expected; the picture's own pixel size; which match is the better; the
// index held to a plain search over every place and scale; and what a
// search may cost: bounded on a large plain picture, stopped inside the
// search of one glyph, out of steps on a picture made to cost, and an index
// of about twice the picture whatever its colours.
#include "core/images/picture_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "support/glyph_art.h"
#include "support/plain_picture_search.h"
#include "support/search_art.h"

namespace pixmoor {
namespace {

using search_art::art;
using search_art::kArrow;
using search_art::kDisk;

// The disk draws 16 pixels, the arrow 10.
constexpr std::uint64_t kDiskDrawn = 16;
constexpr std::uint64_t kArrowDrawn = 10;

PictureMatch at(int x, int y, int scale, std::uint64_t drawn)
{
    return PictureMatch{x, y, scale, drawn * std::uint64_t(scale) * std::uint64_t(scale)};
}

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
        {"the glyph itself", kDisk, 1, at(0, 0, 1, kDiskDrawn), std::nullopt},
        {"a cell's crop, the face round it",
         {"FFFFFFFF",
          "FFFFFFFF",
          "FFkkkkFF",
          "FFkwwkFF",
          "FFkkkkFF",
          "FFkbbkFF",
          "FFFFFFFF"},
         1, at(1, 1, 1, kDiskDrawn), std::nullopt},
        {"the same crop at 2x", {}, 2, at(2, 2, 2, kDiskDrawn), std::nullopt},
        {"the same crop at 3x", {}, 3, at(3, 3, 3, kDiskDrawn), std::nullopt},
        {"another face under the transparent pixels, each pixel of it different",
         {"GrGy",
          "kkkk",
          "kwwk",
          "kkkk",
          "kbbk",
          "cGeG"},
         1, at(-1, 0, 1, kDiskDrawn), std::nullopt},
        {"cut tight round what the glyph draws",
         {"kkkk",
          "kwwk",
          "kkkk",
          "kbbk"},
         1, at(-1, -1, 1, kDiskDrawn), std::nullopt},
        {"a toolbar holding both",
         {"FFFFFFFFFFFF",
          "FkkkkFFFFkFF",
          "FkwwkFFFkwkF",
          "FkkkkFFkwwwk",
          "FkbbkFFFFkFF",
          "FFFFFFFFFFFF"},
         1, at(0, 0, 1, kDiskDrawn), at(7, 1, 1, kArrowDrawn)},
        {"both at 2x", {}, 2, at(0, 0, 2, kDiskDrawn), at(14, 2, 2, kArrowDrawn)},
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
    EXPECT_EQ(findInPicture(picture, art(kDisk), 1), at(1, 1, 2, kDiskDrawn));
    // The first pixel of the first white block: glyph pixel (2, 2) at 2x from (1, 1).
    picture.pixels[std::size_t(1 + 2 * 2) * std::size_t(picture.width) + std::size_t(1 + 2 * 2)] = rgb(0, 0, 0);
    EXPECT_EQ(findInPicture(picture, art(kDisk), 1), std::nullopt);
}

TEST(PictureSearch, EachScaleAtItsTopmostThenLeftmostPlaceAndTheBestCoversMost)
{
    const Bitmap kw = art({"kw", "mm"});
    struct {
        const char* what;
        Bitmap glyph;
        Bitmap picture;
        std::vector<PictureMatch> each;
        int pixelSize;
    } cases[] = {
        // "kkww" over "kkww" is the glyph's top row at 2x, and holds it at 1x too.
        {"at 1x higher up, at 2x lower down", kw, art({"FFFkwF", "FFFFFF", "kkwwFF", "kkwwFF"}),
         {at(3, 0, 1, 2), at(0, 2, 2, 2)}, 1},
        {"at 1x inside the 2x block", kw, art({"kkwwFF", "kkwwFF"}), {at(1, 0, 1, 2), at(0, 0, 2, 2)}, 2},
        {"a 4x picture holds it at every scale", kw, enlarged(art({"kw", "FF"}), 4),
         {at(3, 0, 1, 2), at(2, 0, 2, 2), at(1, 0, 3, 2), at(0, 0, 4, 2)}, 4},
        {"at 2x only", art({"kwk", "mmm"}), enlarged(art({"kwk", "FFF"}), 2), {at(0, 0, 2, 3)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureIndex index(c.picture);
        SearchWork work;
        EXPECT_EQ(index.findEachScale(c.glyph, 1, work), c.each);
        EXPECT_EQ(index.pixelSize(), c.pixelSize);
        // The best is the one that covers the most: here the largest scale.
        EXPECT_EQ(index.find(c.glyph, 1), c.each.back());
    }
}

TEST(PictureSearch, TheBetterMatchCoversMoreThenStandsAtThePicturesOwnSize)
{
    struct {
        PictureMatch a, b;
        int pixelSize;
        bool better;
    } cases[] = {
        {at(0, 0, 1, 40), at(0, 0, 3, 4), 1, true},   // 40 pixels against 36: the small glyph in the stroke loses
        {at(0, 0, 3, 4), at(0, 0, 1, 40), 1, false},
        {at(0, 0, 3, 16), at(5, 5, 1, 100), 3, true},  // 144 against 100
        {at(0, 0, 2, 4), at(0, 0, 1, 16), 2, true},    // as many: the picture's own size
        {at(0, 0, 1, 16), at(0, 0, 2, 4), 2, false},
        {at(0, 0, 1, 16), at(0, 0, 2, 4), 3, true},    // neither at it: the smaller scale
        {at(0, 0, 2, 4), at(9, 9, 2, 4), 2, false},    // as good both ways
    };
    for (const auto& c : cases)
        EXPECT_EQ(betterMatch(c.a, c.b, c.pixelSize), c.better)
            << c.a.scale << "x " << c.a.pixels << " against " << c.b.scale << "x " << c.b.pixels << " at "
            << c.pixelSize;
}

TEST(PictureSearch, ThePicturesOwnPixelSizeFromItsBlocks)
{
    const Bitmap crop = art({"FFFFFF", "FkkkkF", "FkwwkF", "FkbbkF", "FFFFFF"});
    const auto cut = [](const Bitmap& b, int left, int top, int right, int bottom) {
        return glyph_art::bitmapOf(b.width - left - right, b.height - top - bottom,
                                   [&](int x, int y) { return b.at(x + left, y + top); });
    };
    struct {
        const char* what;
        Bitmap picture;
        int size;
    } cases[] = {
        {"a 1x crop", crop, 1},
        {"the crop at 2x", enlarged(crop, 2), 2},
        {"at 3x", enlarged(crop, 3), 3},
        {"at 4x", enlarged(crop, 4), 4},
        {"at 3x, cut inside blocks at every edge", cut(enlarged(crop, 3), 1, 2, 2, 1), 3},
        {"at 4x, cut one pixel in", cut(enlarged(crop, 4), 1, 1, 0, 0), 4},
        {"at 2x with one pixel changed", [&] {
             Bitmap b = enlarged(crop, 2);
             b.pixels[std::size_t(3 * b.width + 5)] = rgb(255, 0, 0);
             return b;
         }(), 1},
        {"3x across, 2x down", glyph_art::bitmapOf(crop.width * 3, crop.height * 2,
                                                    [&](int x, int y) { return crop.at(x / 3, y / 2); }), 1},
        {"one colour", art({"FFF", "FFF"}), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureIndex(c.picture).pixelSize(), c.size);
        EXPECT_EQ(plain_search::pixelSize(c.picture), c.size);
    }
}

TEST(PictureSearch, TheFirstImageAsTheImageCountCutsIt)
{
    // Two images: the first a black square, the second a blue one; the
    // bottom-left pixel of the whole glyph is its transparent colour.
    const Bitmap glyph = art({"mkkmmbbm", "mkkmmbbm", "mmmmmmmm"});
    const Bitmap picture = art({"FkkF", "FkkF", "FFFF"});
    EXPECT_EQ(findInPicture(picture, glyph, 2), at(0, 0, 1, 4));
    EXPECT_EQ(findInPicture(picture, glyph, 0), std::nullopt) << "below 1 is 1: the whole glyph";
    EXPECT_EQ(findInPicture(picture, glyph, 1), std::nullopt);
    // Four images of width 2: the first, a black bar, stands at the square's left.
    EXPECT_EQ(findInPicture(picture, glyph, 9), at(0, 0, 1, 2));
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
    EXPECT_EQ(findInPicture(picture, glyph, 1), at(0, 0, 1, 2));
    picture.pixels[0] |= 0x01000000u;  // black, not quite opaque
    EXPECT_EQ(findInPicture(picture, glyph, 1), std::nullopt);
    picture = art({"kw", "FF"});
    picture.pixels[2] |= 0x01000000u;  // under a transparent pixel
    EXPECT_EQ(findInPicture(picture, glyph, 1), at(0, 0, 1, 2));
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

TEST(PictureSearch, AgreesWithASearchOfEveryPlace)
{
    // Four colours and small sizes, so that glyphs appear, half appear
    // and are enlarged often enough.
    std::uint64_t state = 12345;
    auto next = [&](unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((state >> 33) % n);
    };
    const Rgb colours[] = {rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 255), rgb(0, 0, 255)};
    int found = 0, enlargedFound = 0;
    for (int round = 0; round < 3000; ++round) {
        const int images = 1 + int(next(2));
        const int gw = 1 + int(next(3)), gh = 1 + int(next(3));
        const Bitmap glyph = glyph_art::bitmapOf(gw * images, gh, [&](int, int) { return colours[next(3)]; });
        // Half the pictures are an enlargement of something holding the glyph.
        Bitmap picture;
        if (next(2)) {
            const int s = 1 + int(next(3));
            const int pw = gw + int(next(3)), ph = gh + int(next(3));
            const int gx = int(next(unsigned(pw - gw + 1))), gy = int(next(unsigned(ph - gh + 1)));
            const Bitmap small = glyph_art::bitmapOf(pw, ph, [&](int x, int y) {
                const bool in = x >= gx && y >= gy && x < gx + gw && y < gy + gh;
                return in && next(4) != 0 ? glyph.at(x - gx, y - gy) : colours[next(2) * 3];
            });
            picture = enlarged(small, s);
        } else {
            picture = glyph_art::bitmapOf(1 + int(next(9)), 1 + int(next(9)), [&](int, int) { return colours[next(4)]; });
        }
        const std::vector<PictureMatch> expected = plain_search::everyScale(picture, glyph, images);
        found += expected.empty() ? 0 : 1;
        enlargedFound += !expected.empty() && expected.back().scale > 1 ? 1 : 0;
        const PictureIndex index(picture);
        SearchWork work;
        ASSERT_EQ(index.findEachScale(glyph, images, work), expected) << "round " << round;
        ASSERT_EQ(index.pixelSize(), plain_search::pixelSize(picture)) << "round " << round;
    }
    EXPECT_GT(found, 300);
    EXPECT_GT(enlargedFound, 100);

    // Pictures of more colours than the index counts one by one, whose
    // places it sorts: each a ground of a colour a pixel, the glyph's
    // pixels in it here and there, and the glyph whole somewhere.
    for (int round = 0; round < 20; ++round) {
        const int gw = 1 + int(next(3)), gh = 1 + int(next(3));
        const Bitmap glyph = glyph_art::bitmapOf(gw, gh, [&](int, int) { return colours[next(4)]; });
        const int side = 80;
        Bitmap picture = glyph_art::bitmapOf(side, side, [&](int x, int y) {
            return next(8) == 0 ? colours[next(4)] : Rgb((std::uint32_t(y * side + x + round) * 2654435761u) & 0xFFFFFFu);
        });
        const int s = 1 + int(next(4)), gx = int(next(unsigned(side - gw * s))), gy = int(next(unsigned(side - gh * s)));
        for (int y = 0; y < gh * s; ++y)
            for (int x = 0; x < gw * s; ++x)
                if (const Rgb g = glyph.at(x / s, y / s); g != glyph.at(0, gh - 1))
                    picture.pixels[std::size_t((gy + y) * side + gx + x)] = g;
        const PictureIndex index(picture);
        SearchWork work;
        ASSERT_EQ(index.findEachScale(glyph, 1, work), plain_search::everyScale(picture, glyph, 1)) << "round " << round;
    }
}

// A width x height picture, white on the left half and black on the right.
Bitmap twoHalves(int width, int height)
{
    Bitmap picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = x < width / 2 ? rgb(255, 255, 255) : 0;
    return picture;
}

// A 16 x 16 glyph of black and white on magenta, from a pattern of the
// 14 x 14 inside: 'k' black, 'w' white, anything else transparent.
Bitmap blackAndWhite(const std::function<char(int x, int y)>& pattern)
{
    return glyph_art::bitmapOf(16, 16, [&](int x, int y) {
        const char c = x >= 1 && y >= 1 && x < 15 && y < 15 ? pattern(x - 1, y - 1) : 'm';
        return c == 'k' ? rgb(0, 0, 0) : c == 'w' ? rgb(255, 255, 255) : rgb(255, 0, 255);
    });
}

TEST(PictureSearch, ALargePlainPictureCostsLittleWork)
{
    // Two colour areas of 2048 x 2048: every place of either colour would
    // be a place to try, but the glyphs here have their colours meeting,
    // which the picture does only along one column.
    const int side = 2048;
    const PictureIndex index(twoHalves(side, side));
    struct {
        const char* what;
        Bitmap glyph;
        std::optional<PictureMatch> best;
    } cases[] = {
        {"a black frame round white", blackAndWhite([](int x, int y) {
             return x == 0 || y == 0 || x == 13 || y == 13 ? 'k' : 'w';
         }), std::nullopt},
        {"white left of black, as the picture's middle", blackAndWhite([](int x, int) { return x < 7 ? 'w' : 'k'; }),
         at(side / 2 - 4 * 8, 0 - 4, 4, 14 * 14)},
        {"black left of white", blackAndWhite([](int x, int) { return x < 7 ? 'k' : 'w'; }), std::nullopt},
        {"white over black", blackAndWhite([](int, int y) { return y < 7 ? 'w' : 'k'; }), std::nullopt},
        {"a black ring on its own", blackAndWhite([](int x, int y) {
             return x == 0 || y == 0 || x == 13 || y == 13 ? 'k' : 'm';
         }), at(side / 2 - 4, -4, 4, 52)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SearchWork work;
        EXPECT_EQ(index.find(c.glyph, 1, work), c.best);
        EXPECT_FALSE(work.ended());
        // A few tries for each row of the middle column and each scale; a
        // search of every black or white place would take millions.
        EXPECT_LT(work.spent(), std::uint64_t(40) * side) << work.spent();
    }
}

TEST(PictureSearch, AStopIsSeenInsideTheSearchOfOneGlyph)
{
    // A fine checkerboard that a checkered glyph nearly matches everywhere:
    // each place costs the whole glyph.
    const int side = 256;
    const Bitmap picture = glyph_art::bitmapOf(side, side, [](int x, int y) { return (x + y) % 2 ? rgb(255, 255, 255) : 0; });
    const Bitmap glyph = blackAndWhite([](int x, int y) { return x == 13 && y == 13 ? 'w' : (x + y) % 2 ? 'w' : 'k'; });
    const PictureIndex index(picture);

    std::stop_source stop;
    SearchWork work(stop.get_token());
    std::uint64_t askedAt = 0;
    work.onCheck = [&](std::uint64_t spent) {
        if (spent > 100000 && askedAt == 0) {
            askedAt = spent;
            stop.request_stop();
        }
    };
    EXPECT_EQ(index.find(glyph, 1, work), std::nullopt);
    EXPECT_TRUE(work.stopped());
    ASSERT_GT(askedAt, 0u);
    // Ended at that very check, a few microseconds of work after the request.
    EXPECT_LE(work.spent(), askedAt + 2 * SearchWork::kStepsBetweenChecks);

    // Unstopped, the same search runs on, to the end of a budget it is given.
    SearchWork small(std::stop_token{}, 2000000);
    EXPECT_EQ(index.find(glyph, 1, small), std::nullopt);
    EXPECT_TRUE(small.exhausted());
    EXPECT_FALSE(small.stopped());
    EXPECT_LE(small.spent(), 2000000 + 2 * SearchWork::kStepsBetweenChecks);

    // Asked to stop before it is made, the index is not.
    std::stop_source early;
    early.request_stop();
    EXPECT_FALSE(PictureIndex::make(picture, early.get_token()));
    EXPECT_TRUE(PictureIndex::make(picture, std::stop_token{}));
}

TEST(PictureSearch, TheIndexOfAPictureOfManyColoursCostsAboutTwiceThePicture)
{
    // Every pixel a colour of its own, so that every pixel is listed.
    constexpr int side = 1024;
    const Bitmap picture = glyph_art::bitmapOf(side, side, [](int x, int y) {
        return Rgb((std::uint32_t(y * side + x) * 2654435761u) & 0xFFFFFFu);
    });
    const std::size_t pictureBytes = picture.pixels.size() * sizeof(Rgb);
    const PictureIndex index(picture);
    EXPECT_LE(index.bytes(), pictureBytes * 21 / 10) << index.bytes() / 1024 << " KiB";
    // And every colour is found where it stands.
    const Bitmap glyph = glyph_art::bitmapOf(2, 2, [&](int x, int y) {
        return x == 0 && y == 1 ? rgb(255, 0, 255) : picture.at(500 + x, 700 + y);
    });
    EXPECT_EQ(index.find(glyph, 1), at(500, 700, 1, 3));
}

}  // namespace
}  // namespace pixmoor
