// libFuzzer target for the picture search. The input draws one of two
// cases. A small one (a glyph of up to 5 x 5 pixels in up to four images,
// and a picture of up to 14 x 14, or an enlargement of one that holds the
// glyph, cut anywhere at its edges, or an 80 x 80 picture of a colour a
// pixel that holds it somewhere): every scale's place and the picture's
// own pixel size must be those of the plain search of every place and
// scale, and the best match the best of them. A large one (up to 4096
// pixels a side and a million in all, a ground and a few rectangles, plain
// or finely checkered, and a glyph of up to 16 x 16 in their colours): the
// search is held to a budget, and every place it finds must hold the glyph.
// What a large case costs is bounded by the budget; ctest runs this target
// with a time limit per input that a search blowing up with a plain
// picture's size fails.
#include "core/images/picture_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stop_token>
#include <vector>

#include "support/plain_picture_search.h"

namespace {

using pixmoor::Bitmap;
using pixmoor::PictureMatch;
using pixmoor::Rgb;

// The input's bytes one at a time, zeros once it is used up.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
    unsigned below(unsigned n) { return next() % n; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Black, white, blue, magenta (the usual transparent colour), and a black
// that is not fully opaque, which only pictures hold.
constexpr Rgb kColours[] = {pixmoor::rgb(0, 0, 0), pixmoor::rgb(255, 255, 255), pixmoor::rgb(0, 0, 255),
                            pixmoor::rgb(255, 0, 255), 0x01000000u};

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "picture search fuzz: %s\n", what);
        std::abort();
    }
}

Bitmap bitmapOf(int width, int height, std::vector<Rgb> pixels)
{
    Bitmap b;
    b.width = width;
    b.height = height;
    b.pixels = std::move(pixels);
    return b;
}

void smallCase(Reader& in)
{
    const int imageWidth = 1 + int(in.below(5));
    const int images = 1 + int(in.below(4));
    const int height = 1 + int(in.below(5));
    const int imageCount = int(in.below(6));
    std::vector<Rgb> glyphPixels(std::size_t(imageWidth * images * height));
    for (Rgb& p : glyphPixels)
        p = kColours[in.below(4)];
    const Bitmap glyph = bitmapOf(imageWidth * images, height, std::move(glyphPixels));

    Bitmap picture;
    const unsigned kind = in.below(3);
    if (kind == 2) {
        // More colours than the index counts one by one: a colour a pixel,
        // the glyph's colours here and there, and its first image whole,
        // enlarged, somewhere.
        const int side = 80;
        std::vector<Rgb> pixels(std::size_t(side * side));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = in.below(8) == 0 ? kColours[in.below(5)] : Rgb((std::uint32_t(i) * 2654435761u) & 0xFFFFFFu);
        const int count = std::clamp(imageCount, 1, 4);
        const int cut = glyph.width / count;
        const int s = 1 + int(in.below(4));
        const int gx = int(in.below(unsigned(side - 5 * s))), gy = int(in.below(unsigned(side - 5 * s)));
        const Rgb key = glyph.at(0, height - 1);
        for (int y = 0; y < height * s; ++y)
            for (int x = 0; x < cut * s; ++x)
                if (const Rgb g = glyph.at(x / s, y / s); g != key)
                    pixels[std::size_t((gy + y) * side + gx + x)] = g;
        picture = bitmapOf(side, side, std::move(pixels));
    } else if (kind == 0) {
        const int w = 1 + int(in.below(14)), h = 1 + int(in.below(14));
        std::vector<Rgb> pixels(std::size_t(w * h));
        for (Rgb& p : pixels)
            p = kColours[in.below(5)];
        picture = bitmapOf(w, h, std::move(pixels));
    } else {
        // The glyph's first image, as the rules cut it, in a small picture
        // with another ground under its transparent pixels, enlarged and cut.
        const int count = std::clamp(imageCount, 1, 4);
        const int cut = glyph.width / count;
        const int w = std::max(cut, 1) + int(in.below(4)), h = height + int(in.below(4));
        const int gx = int(in.below(unsigned(w - std::max(cut, 1) + 1))), gy = int(in.below(unsigned(h - height + 1)));
        const Rgb key = glyph.at(0, height - 1);
        std::vector<Rgb> small(std::size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= gx && y >= gy && x < gx + cut && y < gy + height;
                const Rgb g = inside ? glyph.at(x - gx, y - gy) : key;
                small[std::size_t(y * w + x)] = inside && g != key && in.below(8) != 0 ? g : kColours[in.below(5)];
            }
        const int s = 1 + int(in.below(4));
        const int left = int(in.below(unsigned(s))), top = int(in.below(unsigned(s)));
        const int right = int(in.below(unsigned(s))), bottom = int(in.below(unsigned(s)));
        const int pw = std::max(1, w * s - left - right), ph = std::max(1, h * s - top - bottom);
        std::vector<Rgb> pixels(std::size_t(pw * ph));
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                pixels[std::size_t(y * pw + x)] = small[std::size_t(std::min(h - 1, (y + top) / s) * w
                                                                    + std::min(w - 1, (x + left) / s))];
        picture = bitmapOf(pw, ph, std::move(pixels));
    }

    const pixmoor::PictureIndex index(picture);
    pixmoor::SearchWork work;
    const std::vector<PictureMatch> found = index.findEachScale(glyph, imageCount, work);
    const std::vector<PictureMatch> expected = plain_search::everyScale(picture, glyph, imageCount);
    check(!work.ended(), "a small search ran out of steps");
    check(found == expected, "a scale's place differs from the plain search's");
    check(index.pixelSize() == plain_search::pixelSize(picture), "the pixel size differs from the plain reading");
    std::optional<PictureMatch> best;
    for (const PictureMatch& m : expected)
        if (!best || pixmoor::betterMatch(m, *best, index.pixelSize()))
            best = m;
    check(index.find(glyph, imageCount) == best, "the best match is not the best of the scales");
}

void largeCase(Reader& in)
{
    int width = 1 + int((in.next() << 8 | in.next()) % 4096);
    int height = 1 + int((in.next() << 8 | in.next()) % 4096);
    height = std::min(height, int((std::size_t(1) << 20) / std::size_t(width)));
    std::vector<Rgb> pixels(std::size_t(width) * std::size_t(height), kColours[in.below(5)]);
    const int rectangles = int(in.below(5));
    for (int r = 0; r < rectangles; ++r) {
        const int x0 = int(in.next()) * width / 256, y0 = int(in.next()) * height / 256;
        const int x1 = std::max(x0 + 1, int(in.next() + 1) * width / 256);
        const int y1 = std::max(y0 + 1, int(in.next() + 1) * height / 256);
        const Rgb a = kColours[in.below(5)], b = kColours[in.below(5)];
        const bool checkered = in.below(2) == 1;
        for (int y = y0; y < std::min(y1, height); ++y)
            for (int x = x0; x < std::min(x1, width); ++x)
                pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = checkered && (x + y) % 2 ? b : a;
    }
    const Bitmap picture = bitmapOf(width, height, std::move(pixels));

    const int gw = 1 + int(in.below(16)), gh = 1 + int(in.below(16));
    std::vector<Rgb> glyphPixels(std::size_t(gw * gh));
    for (Rgb& p : glyphPixels)
        p = kColours[in.below(4)];
    const Bitmap glyph = bitmapOf(gw, gh, std::move(glyphPixels));

    const pixmoor::PictureIndex index(picture);
    // A budget of a millisecond's steps in the program: here, where every
    // compare is traced, a few tenths of a second.
    constexpr std::uint64_t kSteps = std::uint64_t(1) << 20;
    pixmoor::SearchWork work(std::stop_token{}, kSteps);
    const std::vector<PictureMatch> found = index.findEachScale(glyph, 1, work);
    const plain_search::Image image = plain_search::imageOf(glyph, 1);
    for (const PictureMatch& m : found) {
        check(plain_search::holdsAt(picture, image, m.x, m.y, m.scale), "a place found does not hold the glyph");
        check(m.pixels == image.drawn * std::uint64_t(m.scale) * std::uint64_t(m.scale), "a match's pixels are miscounted");
    }
    check(work.spent() <= kSteps + 2 * pixmoor::SearchWork::kStepsBetweenChecks,
          "the search went past its budget");
    if (!work.ended() && std::size_t(width) * std::size_t(height) <= 4096)
        check(found == plain_search::everyScale(picture, glyph, 1), "a scale's place differs from the plain search's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    if (in.next() % 4 == 3)
        largeCase(in);
    else
        smallCase(in);
    return 0;
}
