// The folder commands of the command line: a table of argument lists with
// the request or the problem each gives, or none at all; then each command
// run over a small folder, with what it prints, byte for byte, and its
// status.
#include "core/startup/folder_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_writer.h"
#include "support/folder_tree.h"

namespace pixmoor {
namespace {

using Arguments = std::vector<std::string>;

// Checks the folder commands in two stages: parseFolderCommand turns arguments into nothing, a
// problem or a request, and runFolderCommand carries a request out, giving a status, its output
// and a problem text. The table tests parsing alone, and its folders need not exist. The second
// test sends arguments through both stages by way of run(), over small pictures written to
// temporary folders. The statuses expected are 0 when there is nothing to complain of, 1 when a
// check finds something and 2 when the folder cannot be read.
TEST(FolderCommands, WhatTheArgumentsAskFor)
{
    struct Case {
        Arguments arguments;
        // False where the parser gives nothing: no folder option is present, --help or --version
        // stands beside one, or --check comes after -- and is a path. A lone --near still counts
        // as true and gives a problem.
        bool folderCommand;
        std::string problem;  // empty: a request
        FolderCommand command = FolderCommand::Duplicates;
        // Not given and given as 0 are different: --near=0 expects 0, not nullopt.
        std::optional<int> near = std::nullopt;
        // Auto is expected both when --images is left out and for --images=AUTO, whose letter case
        // does not matter.
        ImageChoice images = ImageChoice::Auto;
        std::string folder = {};
    } cases[] = {
        {{"icons"}, false, ""},
        {{}, false, ""},
        {{"--duplicates", "--help"}, false, ""},
        {{"--version", "--check", "x"}, false, ""},
        {{"--", "--check"}, false, ""},
        {{"--duplicates", "icons"}, true, "", FolderCommand::Duplicates, std::nullopt, ImageChoice::Auto, "icons"},
        {{"icons", "--check"}, true, "", FolderCommand::Check, std::nullopt, ImageChoice::Auto, "icons"},
        {{"--duplicates", "--near", "3", "--images", "2", "icons"}, true, "", FolderCommand::Duplicates, 3,
         ImageChoice::Two, "icons"},
        {{"--near=0", "--images=AUTO", "--duplicates", "icons"}, true, "", FolderCommand::Duplicates, 0,
         ImageChoice::Auto, "icons"},
        {{"--check", "--images", "1", "--", "-odd"}, true, "", FolderCommand::Check, std::nullopt, ImageChoice::One,
         "-odd"},
        {{"--check", "--images", "4", "caf\xe9"}, true, "", FolderCommand::Check, std::nullopt, ImageChoice::Four,
         "caf\xe9"},
        {{"--check", "--check", "a"}, true, "", FolderCommand::Check, std::nullopt, ImageChoice::Auto, "a"},
        {{"--duplicates", "--check", "a"}, true, "--duplicates and --check: one at a time"},
        {{"--duplicates"}, true, "--duplicates needs a folder"},
        {{"--check", "a", "b"}, true, "one folder only: a and b given"},
        {{"--near", "2", "a"}, true, "--near goes with --duplicates"},
        {{"--images", "2", "a"}, true, "--images goes with --duplicates or --check"},
        {{"--check", "--near", "2", "a"}, true, "--near goes with --duplicates, not --check"},
        {{"--duplicates", "--near", "-1", "a"}, true, "--near takes a number of pixels, 0 or more, not -1"},
        {{"--duplicates", "--near", "two", "a"}, true, "--near takes a number of pixels, 0 or more, not two"},
        {{"--duplicates", "--near", "99999999999", "a"}, true,
         "--near takes a number of pixels, 0 or more, not 99999999999"},
        {{"--duplicates", "a", "--near"}, true, "--near needs a number of pixels"},
        {{"--check", "--images", "3", "a"}, true, "--images takes auto, 1, 2 or 4, not 3"},
        {{"--check", "--images="}, true, "--images takes auto, 1, 2 or 4, not "},
        {{"--check=yes", "a"}, true, "--check takes no value: --check=yes"},
        {{"--check", "--fast", "a"}, true, "unknown option --fast (pixmoor --help lists the options)"},
        // What the user gave is shown escaped: the line stays one line.
        {{"--check", "a", "b\nPixmoor: fake"}, true, "one folder only: a and b\\nPixmoor: fake given"},
        {{"--duplicates", "--near", "\x1b[2J", "a"}, true, "--near takes a number of pixels, 0 or more, not \\x1b[2J"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += a + " ";
        SCOPED_TRACE(line);
        const std::optional<FolderCommandLine> parsed = parseFolderCommand(c.arguments);
        ASSERT_EQ(parsed.has_value(), c.folderCommand);
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->problem, c.problem);
        // A parsed line holds either a request or a problem: an empty problem text demands a
        // request, any other text demands that there is none.
        ASSERT_EQ(parsed->request.has_value(), c.problem.empty());
        if (!parsed->request)
            continue;
        EXPECT_EQ(parsed->request->command, c.command);
        EXPECT_EQ(parsed->request->nearPixels, c.near);
        EXPECT_EQ(parsed->request->images, c.images);
        EXPECT_EQ(parsed->request->folder, c.folder);
    }
}

// Makes a bitmap with a ground of palette index 0 in the key colour and, if asked, one black pixel
// in column 1 of row 1. That is index width + 1, so 5 in a 4 by 4 picture; the picture needs at
// least two columns and two rows for it.
std::vector<std::uint8_t> glyphFile(int width, int height, bool dot, pixmoor::Rgb key, bmp::Format format)
{
    bmp::Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height), 0),
                         {key, rgb(0, 0, 0)}};
    if (dot)
        picture.index[std::size_t(width) + 1] = 1;
    return bmp::encode(picture, format).bytes;
}

// Keeps the three results together, so that one comparison covers them and a failure prints them
// all.
struct Outcome {
    int status;
    std::string out;
    std::string problem;

    friend bool operator==(const Outcome&, const Outcome&) = default;
    // GoogleTest finds this operator through the type of its argument; without it a mismatch would
    // be shown as raw bytes of the object.
    friend std::ostream& operator<<(std::ostream& o, const Outcome& r)
    {
        return o << "status " << r.status << ", out:\n" << r.out << "problem: " << r.problem;
    }
};

Outcome run(const Arguments& arguments)
{
    const std::optional<FolderCommandLine> parsed = parseFolderCommand(arguments);
    // A failed EXPECT does not end the function, so the condition is tested again before the
    // request is used. Without a request the status stays -1, which no expected outcome has.
    EXPECT_TRUE(parsed && parsed->request);
    Outcome r{-1, {}, {}};
    if (parsed && parsed->request)
        r.status = runFolderCommand(*parsed->request, r.out, r.problem);
    return r;
}

TEST(FolderCommands, WhatEachPrintsAndItsStatus)
{
    FolderTree tree;
    // Three twins (one named in Latin-1, not UTF-8), two more, and a strip
    // of two images with a column to spare, the twin of none.
    const std::string latin = "caf\xe9-dot.bmp";
    // The three dotted files differ in ground colour and in encoding, so their bytes differ too.
    // They can be found alike only by their decoded pictures, with the colour of the ground left
    // out of account.
    tree.write("Dot.bmp", glyphFile(4, 4, true, rgb(255, 0, 255), bmp::Format::Bits24));
    tree.write("plain.BMP", glyphFile(4, 4, false, rgb(255, 0, 255), bmp::Format::Bits8));
    tree.write(latin, glyphFile(4, 4, true, rgb(0, 255, 0), bmp::Format::Rle8));
    tree.write("dot-too.bmp", glyphFile(4, 4, true, rgb(0, 0, 255), bmp::Format::Bits4));
    tree.write("plain-too.bmp", glyphFile(4, 4, false, rgb(0, 255, 255), bmp::Format::Bits1));
    tree.write("strip.bmp", glyphFile(9, 4, true, rgb(255, 0, 255), bmp::Format::Bits24));
    // Expected in no output below: neither command reports a file that is not a bitmap.
    tree.write("notes.txt", std::string("not a glyph"));
    const std::string folder = tree.root;  // without its separator

    // One name a line, with an empty line between groups. Names sort with letter case aside, and
    // dot-too.bmp comes before Dot.bmp because '-' (0x2D) is less than '.' (0x2E).
    EXPECT_EQ(run({"--duplicates", folder}), (Outcome{0, latin + "\ndot-too.bmp\nDot.bmp\n\nplain-too.bmp\nplain.BMP\n", {}}));
    EXPECT_EQ(run({"--duplicates", "--images", "1", folder + "/"}),
              (Outcome{0, latin + "\ndot-too.bmp\nDot.bmp\n\nplain-too.bmp\nplain.BMP\n", {}}));
    // Near twins: the dot is one pixel from the plain ground.
    EXPECT_EQ(run({"--duplicates", "--near", "1", folder}),
              (Outcome{0, latin + "\ndot-too.bmp\nDot.bmp\nplain-too.bmp\nplain.BMP\n", {}}));
    // Findings go to the output, not to the problem text. The strip is 9 wide and 4 high: two
    // images of 4 take 8 columns and leave 1. The Latin-1 name is printed with its own bytes, not
    // escaped.
    EXPECT_EQ(run({"--check", folder}),
              (Outcome{1, latin + ": its name is not valid UTF-8: other programs may show it garbled, and some file "
                              "systems refuse it\n"
                              "strip.bmp: is 9 pixels wide, which 2 images of 4 do not fill: its last column is never "
                              "shown\n",
                   {}}));

    // The two pictures differ by one pixel, so without --near they are not twins and neither
    // command has anything to print.
    FolderTree clean;
    clean.write("a.bmp", glyphFile(4, 4, true, rgb(255, 0, 255), bmp::Format::Bits24));
    clean.write("b.bmp", glyphFile(4, 4, false, rgb(255, 0, 255), bmp::Format::Bits24));
    EXPECT_EQ(run({"--check", clean.root}), (Outcome{0, "", {}}));
    EXPECT_EQ(run({"--duplicates", clean.root}), (Outcome{0, "", {}}));
    // A folder without bitmaps is no error.
    FolderTree empty;
    EXPECT_EQ(run({"--check", empty.root}), (Outcome{0, "", {}}));

    // When the folder cannot be read, the output stays empty and the reason is in the problem
    // text.
    EXPECT_EQ(run({"--check", folder + "/gone"}),
              (Outcome{2, "", "cannot read the folder " + folder + "/gone: No such file or directory"}));
    EXPECT_EQ(run({"--duplicates", folder + "/notes.txt"}),
              (Outcome{2, "", "cannot read the folder " + folder + "/notes.txt: Not a directory"}));
}

}  // namespace
}  // namespace pixmoor
