// A folder's glyphs looked for in a picture: in catalogue order, each cut
// by its own image count, broken files passed over, and a search that is
// stopped gives no answer.
#include "core/images/glyph_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/bmp_writer.h"
#include "support/folder_tree.h"
#include "support/glyph_art.h"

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

TEST(GlyphFinder, TheFolderGlyphsThatAppearInCatalogueOrder)
{
    FolderTree tree;
    tree.write("B-red.bmp", fileOf({"rr", "mm"}));
    tree.write("a-black.bmp", fileOf({"kk", "mm"}));
    tree.write("c-broken.bmp", std::string("BM but no bitmap"));
    tree.write("d-empty.bmp", std::string());
    tree.write("e-blue.bmp", fileOf({"bb", "mm"}));
    // Two images, black then blue: found by its first.
    tree.write("f-strip.bmp", fileOf({"kkbb", "mmmm"}));
    // The order ignores case: a-black is 0 and B-red is 1, though 'B' sorts before 'a' by byte
    // value.
    const Catalogue names = readCatalogue(tree.dir());
    ASSERT_EQ(names.size(), 6u);

    const PictureIndex picture(glyph_art::art(palette(), {"FFFF", "FkkF", "FFFF"}));
    // The 4 x 2 strip gives 2 images, the 2 x 2 glyphs give 1.
    const ImageCountRule two = [](int width, int height) { return width / height; };
    EXPECT_EQ(findGlyphsInPicture(tree.dir(), names, picture, two), (std::vector<std::size_t>{0, 5}));
    const ImageCountRule one = [](int, int) { return 1; };
    // Taken whole, the strip needs "kkbb" in a row, which the picture lacks.
    EXPECT_EQ(findGlyphsInPicture(tree.dir(), names, picture, one), (std::vector<std::size_t>{0}));

    std::vector<std::size_t> asked;
    const auto stopAtThree = [&](std::size_t done) {
        asked.push_back(done);
        return done < 3;
    };
    // a-black matches before the stop, yet no partial list comes back.
    EXPECT_EQ(findGlyphsInPicture(tree.dir(), names, picture, two, stopAtThree), std::nullopt);
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace pixmoor
