// A folder's glyphs looked for in a picture: best first, as good ones in
// catalogue order, each cut by its own image count, broken files passed
// over; a search that is stopped, or runs out of steps, says so. And the
// real glyph sets of the test data, each glyph cut from its folder's grid
// as the window draws it, at 1x to 4x, over its neighbours or tight, on the
// button face and on another colour: the glyph cut comes first.
#include "core/images/glyph_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "support/bmp_writer.h"
#include "support/folder_tree.h"
#include "support/glyph_art.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "core/text/errors.h"

namespace pixmoor {
namespace {

// Writes small 8-bit BMP files into a temporary folder, reads the folder as a catalogue and
// searches one picture for each glyph. Results are positions in that catalogue, so the expected
// numbers depend on its order and on unreadable files keeping their places.
const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({{'m', rgb(255, 0, 255)}, {'F', rgb(192, 192, 192)}});
    return colours;
}

std::vector<std::uint8_t> fileOf(const std::vector<std::string>& rows)
{
    const Bitmap b = glyph_art::art(palette(), rows);
    bmp::Picture picture{b.width, b.height, {}, {}};
    for (Rgb p : b.pixels) {
        auto at = std::find(picture.palette.begin(), picture.palette.end(), p);
        // insert returns an iterator to the new entry, so the subtraction below stays valid even
        // if the palette reallocates. Rows "kk", "mm" give indices 0, 0, 1, 1. An index is one
        // byte, so the art must keep to 256 colours.
        if (at == picture.palette.end())
            at = picture.palette.insert(at, p);
        picture.index.push_back(std::uint8_t(at - picture.palette.begin()));
    }
    return bmp::encode(picture, bmp::Format::Bits8).bytes;
}

TEST(GlyphFinder, TheFolderGlyphsThatAppearBestFirst)
{
    FolderTree tree;
    tree.write("B-red.bmp", fileOf({"rr", "mm"}));
    tree.write("a-black.bmp", fileOf({"kk", "mm"}));
    tree.write("c-broken.bmp", std::string("BM but no bitmap"));
    tree.write("d-empty.bmp", std::string());
    tree.write("e-blue.bmp", fileOf({"bb", "mm"}));
    // Two images, black then blue: found by its first.
    tree.write("f-strip.bmp", fileOf({"kkbb", "mmmm"}));
    // A black dot: inside the bar, and at 2x too; as good as the bar at 1x.
    tree.write("g-dot.bmp", fileOf({"k", "m"}));
    const Catalogue names = readCatalogue(tree.dir());
    ASSERT_EQ(names.size(), 7u);

    const PictureIndex picture(glyph_art::art(palette(), {"FFFF", "FkkF", "FkkF", "FFFF"}));
    const ImageCountRule two = [](int width, int height) { return width / height; };
    SearchWork work;
    const FolderSearch found = findGlyphsInPicture(tree.dir(), names, picture, two, work);
    EXPECT_EQ(found.end, FolderSearchEnd::Finished);
    // The dot at 2x covers the square; the bars cover half of it, in
    // catalogue order; the strip's first image is the same bar.
    EXPECT_EQ(found.matches, (std::vector<GlyphMatch>{{6, {1, 1, 2, 4}}, {0, {1, 1, 1, 2}}, {5, {1, 1, 1, 2}}}));

    const ImageCountRule one = [](int, int) { return 1; };
    SearchWork again;
    EXPECT_EQ(findGlyphsInPicture(tree.dir(), names, picture, one, again).matches,
              (std::vector<GlyphMatch>{{6, {1, 1, 2, 4}}, {0, {1, 1, 1, 2}}}));
}

TEST(GlyphFinder, AStoppedSearchSaysSoAndSoDoesOneOutOfSteps)
{
    FolderTree tree;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        tree.write(name, fileOf({"kk", "mm"}));
    const Catalogue names = readCatalogue(tree.dir());
    const PictureIndex picture(glyph_art::art(palette(), {"FFFF", "FkkF", "FFFF"}));

    // Asked before each file; stopped before the fourth.
    std::stop_source stop;
    SearchWork work(stop.get_token());
    std::vector<std::size_t> asked;
    const FolderSearch stopped = findGlyphsInPicture(tree.dir(), names, picture, {}, work, [&](std::size_t done) {
        asked.push_back(done);
        if (done == 3)
            stop.request_stop();
    });
    EXPECT_EQ(stopped.end, FolderSearchEnd::Stopped);
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(stopped.matches.size(), 3u);

    SearchWork few(std::stop_token{}, 10);
    EXPECT_EQ(findGlyphsInPicture(tree.dir(), names, picture, {}, few).end, FolderSearchEnd::TooMuchWork);
}

// The grid's geometry, as the main window lays its cells out.
constexpr int kColumns = 15;
constexpr int kRows = 6;
constexpr int kPitch = 35;
constexpr int kCell = 34;
constexpr int kPanelWidth = 540;
constexpr int kPanelHeight = 223;

int autoCount(const Bitmap& glyph)
{
    return std::clamp(glyph.height > 0 ? glyph.width / glyph.height : 0, 1, 4);
}

struct GlyphSet {
    const char* folder;  // under the test data's glyphs/
    int every;           // every so many of its glyphs is cut, on one ground or the other
};

TEST(GlyphFinder, RealGlyphsCutFromTheGridComeFirst)
{
    const GlyphSet sets[] = {
        {"devcpp/Source/Images/blue/", 1}, {"devcpp/Source/Images/newlook/", 1},
        {"devcpp/Source/Images/gnome/", 1}, {"fpgui/images/", 1}, {"jvcl/jvcl/images/", 18},
    };
    struct Ground {
        const char* what;
        ButtonColors colors;
    };
    const Ground grounds[] = {
        {"the button face", {rgb(0xC0, 0xC0, 0xC0), rgb(0xFF, 0xFF, 0xFF), rgb(0x80, 0x80, 0x80)}},
        {"a dark face", {rgb(0x31, 0x36, 0x3B), rgb(0x4D, 0x53, 0x59), rgb(0x1B, 0x1E, 0x20)}},
    };
    std::uint64_t state = 2024;
    const auto next = [&](unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return int((state >> 33) % n);
    };

    int right[kMaxPictureScale + 1] = {};
    int cut[kMaxPictureScale + 1] = {};
    std::string wrong;
    for (const GlyphSet& set : sets) {
        const std::string folder = std::string(PIXMOOR_TESTDATA) + "/glyphs/" + set.folder;
        const Catalogue names = readCatalogue(folder);
        ASSERT_GT(names.size(), 40u) << folder;
        std::vector<Bitmap> glyphs(names.size());
        BitmapFileLoader loader(folder);
        for (std::size_t k = 0; k < names.size(); ++k) {
            try {
                glyphs[k] = loader.load(names.diskName(k));
            } catch (const Error&) {
            }
        }
        // Every other glyph cut on each ground.
        for (std::size_t g = 0; g < std::size(grounds); ++g) {
            const Ground& ground = grounds[g];
            const auto cellOf = [&](std::size_t k, bool hot) {
                return drawButtonCell(glyphs[k], autoCount(glyphs[k]), ButtonLook::Up, hot, kCell, kCell, ground.colors);
            };
            for (std::size_t target = g * std::size_t(set.every); target < names.size();
                 target += std::size(grounds) * std::size_t(set.every)) {
                const Bitmap& glyph = glyphs[target];
                const int width = glyph.width / autoCount(glyph);
                if (glyph.empty() || width > kCell - 1 || glyph.height > kCell - 1)
                    continue;  // a cell shows it cut: fair not to find it
                const CellPicture own = cellOf(target, false);
                // The box of what the cell draws; none, and there is nothing to find.
                int left = kCell, top = kCell, rightEdge = -1, bottom = -1;
                for (int y = 0; y < kCell; ++y)
                    for (int x = 0; x < kCell; ++x)
                        if (own.painted(x, y)) {
                            left = std::min(left, x);
                            top = std::min(top, y);
                            rightEdge = std::max(rightEdge, x);
                            bottom = std::max(bottom, y);
                        }
                if (rightEdge < 0)
                    continue;

                // Its page of the grid, on the ground, the pointer over the
                // target one time in four.
                const bool hot = next(4) == 0;
                const std::size_t first = target / (kColumns * kRows) * (kColumns * kRows);
                Bitmap panel;
                panel.width = kPanelWidth;
                panel.height = kPanelHeight;
                panel.pixels.assign(std::size_t(kPanelWidth * kPanelHeight), ground.colors.face);
                for (std::size_t k = first; k < names.size() && k < first + kColumns * kRows; ++k) {
                    const int i = int(k - first);
                    const CellPicture picture = cellOf(k, k == target && hot);
                    const int cx = i % kColumns * kPitch + 8, cy = i / kColumns * kPitch + 7;
                    for (int y = 0; y < kCell; ++y)
                        for (int x = 0; x < kCell; ++x)
                            if (const std::optional<Rgb> c = picture.at(x, y))
                                panel.pixels[std::size_t((cy + y) * kPanelWidth + cx + x)] = *c;
                }
                const int i = int(target - first);
                const int cx = i % kColumns * kPitch + 8, cy = i / kColumns * kPitch + 7;
                // The cell with a margin over its neighbours, or cut tight
                // round what it draws, one time in four.
                int x0, y0, x1, y1;
                if (next(4) == 0) {
                    x0 = cx + left;
                    y0 = cy + top;
                    x1 = cx + rightEdge + 1;
                    y1 = cy + bottom + 1;
                } else {
                    x0 = std::max(0, cx - next(13));
                    y0 = std::max(0, cy - next(13));
                    x1 = std::min(kPanelWidth, cx + kCell + next(13));
                    y1 = std::min(kPanelHeight, cy + kCell + next(13));
                }
                for (int scale = 1; scale <= kMaxPictureScale; ++scale) {
                    // Enlarged as a scaled screen shows it, and cut anywhere
                    // inside the blocks at its edges.
                    const int ex0 = x0 * scale + (scale > 1 && x0 > 0 ? next(unsigned(scale)) - scale + 1 : 0);
                    const int ey0 = y0 * scale + (scale > 1 && y0 > 0 ? next(unsigned(scale)) - scale + 1 : 0);
                    const int ex1 = x1 * scale + (scale > 1 && x1 < kPanelWidth ? next(unsigned(scale)) : 0);
                    const int ey1 = y1 * scale + (scale > 1 && y1 < kPanelHeight ? next(unsigned(scale)) : 0);
                    const Bitmap crop = glyph_art::bitmapOf(ex1 - ex0, ey1 - ey0, [&](int x, int y) {
                        return panel.at((ex0 + x) / scale, (ey0 + y) / scale);
                    });
                    const PictureIndex index(crop);
                    std::vector<GlyphMatch> found;
                    for (std::size_t k = 0; k < names.size(); ++k)
                        if (const std::optional<PictureMatch> m = index.find(glyphs[k], autoCount(glyphs[k])))
                            found.push_back({k, *m});
                    orderMatches(found, index.pixelSize());
                    ++cut[scale];
                    // The glyph cut, or one its cell shows alike.
                    const bool isRight = !found.empty()
                                         && (found[0].entry == target
                                             || cellOf(found[0].entry, false).pixels == own.pixels);
                    if (isRight) {
                        ++right[scale];
                        continue;
                    }
                    char line[400];
                    std::snprintf(line, sizeof line, "%s%s at %dx on %s%s: %s first\n", set.folder,
                                  names.name(target).c_str(), scale, ground.what, hot ? " (hot)" : "",
                                  found.empty() ? "nothing"
                                                : (names.name(found[0].entry) + " at "
                                                   + std::to_string(found[0].match.scale) + "x covering "
                                                   + std::to_string(found[0].match.pixels) + " against "
                                                   + std::to_string([&] {
                                                         for (const GlyphMatch& g : found)
                                                             if (g.entry == target)
                                                                 return g.match.pixels;
                                                         return std::uint64_t(0);
                                                     }()))
                                                      .c_str());
                    wrong += line;
                }
            }
        }
    }
    for (int scale = 1; scale <= kMaxPictureScale; ++scale) {
        std::printf("%dx: the right glyph first in %d of %d crops\n", scale, right[scale], cut[scale]);
        EXPECT_GE(right[scale] * 100, cut[scale] * 95) << scale << "x";
    }
    EXPECT_GE(cut[1], 200);
    if (HasFailure())
        std::printf("%s", wrong.c_str());
}

}  // namespace
}  // namespace pixmoor
