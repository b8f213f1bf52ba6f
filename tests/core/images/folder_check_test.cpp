// The check's rules: a table of small folders (names and what their files
// hold), each with the lines it gives, a clean set among them that gives
// none; then a folder on disk, whose broken files give the loader's words.
#include "core/images/folder_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_writer.h"
#include "support/folder_tree.h"

namespace pixmoor {
namespace {

// One row of a folder that exists only in memory: a name paired with the facts the check would
// otherwise get by loading the file, so the rules can be tested without writing any bitmap.
struct File {
    std::string name;
    GlyphFileFacts facts;
};

// A file that loads, with an empty problem text. A size of 0 x 0 is allowed and stands for an
// empty file, which counts as loaded and is reported for having no pixels.
File glyph(std::string name, int width, int height)
{
    // The inner braces fill GlyphFileFacts by position, so exchanging its width and height would
    // still compile and turn every non-square row on its side.
    return {std::move(name), {true, {}, width, height}};
}

// A file the loader refuses. The problem text comes back word for word after "does not load: ",
// and the size stays 0 x 0 without adding a "holds no pixels" line.
File broken(std::string name, std::string problem)
{
    return {std::move(name), {false, std::move(problem), 0, 0}};
}

// "NAME: what" for each finding, as the command line prints them.
std::vector<std::string> linesOf(const std::vector<File>& files, ImageChoice choice)
{
    std::vector<std::string> found;
    for (const File& f : files)
        found.push_back(f.name);
    // The catalogue keeps the order given among names alike but for case.
    const Catalogue names(found);
    // facts[k] must describe the name at place k of the catalogue, whose order need not be that of
    // the row, so the facts are gathered again in catalogue order.
    std::vector<GlyphFileFacts> facts;
    // The match is on the exact spelling, which keeps "Open.bmp" and "OPEN.bmp" apart. Names
    // within a row must be unique: a repeated one would add its facts twice and shift those of
    // every later name.
    for (std::size_t k = 0; k < names.size(); ++k)
        for (const File& f : files)
            if (f.name == names.diskName(k))
                facts.push_back(f.facts);
    std::vector<std::string> lines;
    // A finding carries only its place in the catalogue, so the name is looked up there, not in
    // the row. A file with several findings gives several lines.
    for (const CheckFinding& finding : checkGlyphs(names, facts, choice))
        lines.push_back(std::string(names.diskName(finding.entry)) + ": " + finding.what);
    return lines;
}

// Each row runs through linesOf and its whole list is compared, so a surplus line or a changed
// order fails as a missing line does. The last row traces several rules at once: 82 / 16 gives 5
// images, cut to 4; 82 / 4 gives 20 pixels each, and 82 - 4 * 20 leaves 2 columns over.
TEST(FolderCheck, EachRuleAndTheFilesThatTripIt)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<File> files;
        // The choice decides which rules apply: the same 16 x 32 file gives a line under Auto and
        // none under One.
        ImageChoice choice;
        // Expected in catalogue order, and for one file in the order of the rules.
        Lines lines;
    } cases[] = {
        {"a clean set: 1 to 4 images of 16 x 16, and a name in UTF-8",
         {glyph("a.bmp", 16, 16), glyph("b.bmp", 32, 16), glyph("c.bmp", 48, 16), glyph("d.bmp", 64, 16),
          glyph("\xc3\xa9t\xc3\xa9.bmp", 16, 16)},
         ImageChoice::Auto, {}},
        {"a file that does not load", {glyph("a.bmp", 16, 16), broken("bad.bmp", "Bitmap image is not valid")},
         ImageChoice::Auto, {"bad.bmp: does not load: Bitmap image is not valid"}},
        {"an empty file", {glyph("empty.bmp", 0, 0)}, ImageChoice::Auto,
         {"empty.bmp: holds no pixels (0 x 0): a button shows nothing of it"}},
        {"narrower than high, by Auto", {glyph("tall.bmp", 16, 32)}, ImageChoice::Auto,
         {"tall.bmp: is narrower than high (16 x 32): \"Auto\" finds no image in it, so its cell keeps the image "
          "count of the glyph it showed before"}},
        {"narrower than high, as one image", {glyph("tall.bmp", 16, 32)}, ImageChoice::One, {}},
        {"narrower than its four images", {glyph("thin.bmp", 3, 16)}, ImageChoice::Four,
         {"thin.bmp: is narrower than its 4 images (3 x 16): a button shows no image of it"}},
        {"five images by Auto", {glyph("five.bmp", 80, 16)}, ImageChoice::Auto,
         {"five.bmp: is 5 images wide by \"Auto\" (80 x 16), but a button draws 4: it cuts it into 4 images 20 "
          "pixels wide"}},
        {"columns no image shows", {glyph("odd.bmp", 33, 16), glyph("odder.bmp", 35, 8)}, ImageChoice::Auto,
         {"odd.bmp: is 33 pixels wide, which 2 images of 16 do not fill: its last column is never shown",
          "odder.bmp: is 35 pixels wide, which 4 images of 8 do not fill: its last 3 columns are never shown"}},
        {"images larger than the cell", {glyph("big.bmp", 48, 48), glyph("two.bmp", 66, 33)}, ImageChoice::Auto,
         {"big.bmp: its image is 48 x 48, larger than the 32 x 32 a cell shows: the grid cuts it off",
          "two.bmp: its images are 33 x 33, larger than the 32 x 32 a cell shows: the grid cuts them off"}},
        {"a size other than most have",
         {glyph("a.bmp", 16, 16), glyph("b.bmp", 24, 24), glyph("c.bmp", 32, 16), glyph("d.bmp", 64, 16)},
         ImageChoice::Auto, {"b.bmp: its image is 24 x 24, where most glyphs of the folder (3 of 4) have 16 x 16"}},
        {"exactly half share a size",
         {glyph("a.bmp", 16, 16), glyph("b.bmp", 24, 24), glyph("c.bmp", 16, 16), glyph("d.bmp", 20, 20)},
         ImageChoice::Auto,
         {"b.bmp: its image is 24 x 24, where most glyphs of the folder (2 of 4) have 16 x 16",
          "d.bmp: its image is 20 x 20, where most glyphs of the folder (2 of 4) have 16 x 16"}},
        {"two sizes as common as each other, and a third",
         {glyph("a.bmp", 16, 16), glyph("b.bmp", 24, 24), glyph("c.bmp", 16, 16), glyph("d.bmp", 24, 24)},
         ImageChoice::Auto, {}},
        {"a size under a count of 1",
         {glyph("a.bmp", 16, 16), glyph("b.bmp", 16, 16), glyph("c.bmp", 32, 16)}, ImageChoice::One,
         {"c.bmp: its image is 32 x 16, where most glyphs of the folder (2 of 3) have 16 x 16"}},
        {"names alike but for letter case",
         {glyph("Open.bmp", 16, 16), glyph("open.BMP", 16, 16), glyph("save.bmp", 16, 16), glyph("OPEN.bmp", 16, 16),
          glyph("Save.bmp", 16, 16)},
         ImageChoice::Auto,
         {"Open.bmp: its name differs from \"open.BMP\" and \"OPEN.bmp\" only in letter case: a case-blind file "
          "system takes them for one file",
          "open.BMP: its name differs from \"Open.bmp\" and \"OPEN.bmp\" only in letter case: a case-blind file "
          "system takes them for one file",
          "OPEN.bmp: its name differs from \"Open.bmp\" and \"open.BMP\" only in letter case: a case-blind file "
          "system takes them for one file",
          "save.bmp: its name differs from \"Save.bmp\" only in letter case: a case-blind file system takes the "
          "two for one file",
          "Save.bmp: its name differs from \"save.bmp\" only in letter case: a case-blind file system takes the "
          "two for one file"}},
        {"a name that is not UTF-8", {glyph("caf\xe9.bmp", 16, 16)}, ImageChoice::Auto,
         {"caf\xe9.bmp: its name is not valid UTF-8: other programs may show it garbled, and some file systems "
          "refuse it"}},
        {"a file's findings in the order of the rules",
         {glyph("a.bmp", 16, 16), glyph("B.bmp", 16, 16), glyph("b\xff.bmp", 82, 16), glyph("c.bmp", 16, 16)},
         ImageChoice::Auto,
         {"b\xff.bmp: is 5 images wide by \"Auto\" (82 x 16), but a button draws 4: it cuts it into 4 images 20 "
          "pixels wide",
          "b\xff.bmp: is 82 pixels wide, which 4 images of 20 do not fill: its last 2 columns are never shown",
          "b\xff.bmp: its images are 20 x 16, where most glyphs of the folder (3 of 4) have 16 x 16",
          "b\xff.bmp: its name is not valid UTF-8: other programs may show it garbled, and some file systems "
          "refuse it"}},
    };
    for (const Case& c : cases) {
        // All rows share the one expectation below, so the trace is what tells which row failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(c.files, c.choice), c.lines);
    }
}

TEST(FolderCheck, AFolderOnDiskAndTheLoadersWords)
{
    FolderTree tree;
    // 256 indices, all 0, point at the single palette entry.
    const std::vector<std::uint8_t> index(16 * 16, 0);
    const std::vector<std::uint8_t> good = bmp::encode({16, 16, index, {rgb(255, 0, 255)}}, bmp::Format::Bits8).bytes;
    tree.write("a.bmp", good);
    // 20 bytes hold the 14-byte file header and only 6 bytes of the header after it, so the loader
    // runs out of data in the middle of a read.
    tree.write("b-short.bmp", std::vector<std::uint8_t>(good.begin(), good.begin() + 20));
    // Starts with "no" where a bitmap has "BM", and so gets the other error text, not the read
    // error.
    tree.write("c-text.bmp", std::string("no bitmap at all"));
    // A file of zero bytes is no load error: it comes out as 0 x 0.
    tree.write("d-empty.bmp", std::string());
    // A good file behind the broken ones shows that the check goes on after a failure.
    tree.write("e.bmp", good);
    const Catalogue names = readCatalogue(tree.dir());
    const std::optional<std::vector<CheckFinding>> found = checkFolder(tree.dir(), names, ImageChoice::Auto);
    // Entries count from 0 in name order, so a.bmp is 0 and e.bmp is 4; neither has a finding.
    const std::vector<CheckFinding> expected = {
        {1, "does not load: Stream read error"},
        {2, "does not load: Bitmap image is not valid"},
        {3, "holds no pixels (0 x 0): a button shows nothing of it"},
    };
    // An empty optional never equals a vector, so this also proves that the check ran to its end.
    EXPECT_EQ(found, expected);

    std::vector<std::size_t> asked;
    // Returning false from the callback stops the check, which then gives nullopt and not the
    // findings so far.
    EXPECT_EQ(checkFolder(tree.dir(), names, ImageChoice::Auto,
                          [&](std::size_t done) {
                              asked.push_back(done);
                              // True for 0 and false for 1, so the check stops once one file is
                              // done.
                              return done < 1;
                          }),
              std::nullopt);
    // The first call comes before any file is done, and no call follows the refusal. The outer
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1}));
}

}  // namespace
}  // namespace pixmoor
