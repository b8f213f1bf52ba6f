// The catalogue as the main window builds it: lower-cased names in byte
// order, each keeping the name that opens it, only plain visible files.
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "support/box_recorder.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;
using testing_support::ProgramTest;

// names and diskNames run in parallel: entry k of one belongs to entry k of the other, and the
// checks index both with the same k, so each case must give them equal lengths.
struct CatalogueCase {
    const char* what;
    std::vector<std::string> files;
    std::vector<std::string> names;      // expected catalogue
    std::vector<std::string> diskNames;  // the names they open
};

using ReadGlyphNamesTest = ProgramTest;

TEST_F(ReadGlyphNamesTest, ListsAndSortsAsTheTableSays)
{
    // Names compare as lower-cased bytes. The dot (0x2E) comes before '1' (0x31), which comes
    // before '2', hence icon.bmp, icon10.bmp, icon2.bmp. The underscore (0x5F) sorts before 'b'
    // (0x62) but after 'B' (0x42), so a_b.bmp would land second if the original capitals were
    // compared. The 0xC3 byte must count as 195, not as a negative char, to follow '~' (0x7E).
    const CatalogueCase cases[] = {
        {"dot before digits, byte order not number order",
         {"Icon.BMP", "icon2.bmp", "ICON10.bmp"},
         {"icon.bmp", "icon10.bmp", "icon2.bmp"},
         {"Icon.BMP", "ICON10.bmp", "icon2.bmp"}},
        {"underscore before letters", {"AB.bmp", "a_b.bmp"}, {"a_b.bmp", "ab.bmp"}, {"a_b.bmp", "AB.bmp"}},
        {"accented capital kept, after every ASCII name",
         {"\xC3\x89t\xC3\xA9.bmp", "zz.bmp", "~a.bmp", "Z9.bmp"},
         {"z9.bmp", "zz.bmp", "~a.bmp", "\xC3\x89t\xC3\xA9.bmp"},
         {"Z9.bmp", "zz.bmp", "~a.bmp", "\xC3\x89t\xC3\xA9.bmp"}},
        {"only .bmp names", {"a.bmp", "a.bmp.txt", "bmp", "b.bmpx", "c.Bmp"}, {"a.bmp", "c.bmp"}, {"a.bmp", "c.Bmp"}},
        {"nothing", {}, {}, {}},
    };
    for (const CatalogueCase& c : cases) {
        Folder folder;
        for (const std::string& file : c.files)
            folder.bitmap(file, 16, 16);
        CurrentDir = folder.dir();
        // None of these catalogues has a page 7, so a reader that reset or clamped the page would
        // be caught by the last check of the loop.
        maindlg->CurrentPage = 7;
        maindlg->ReadGlyphNames();
        // Both sizes are asserted, not merely expected, because the loop below indexes GlyphNames
        // up to the expected length.
        ASSERT_EQ(maindlg->GlyphCount, int(c.names.size())) << c.what;
        ASSERT_EQ(maindlg->GlyphNames.size(), c.names.size()) << c.what;
        for (std::size_t k = 0; k < c.names.size(); ++k) {
            EXPECT_EQ(maindlg->GlyphNames[k].name, c.names[k]) << c.what;
            EXPECT_EQ(maindlg->GlyphNames[k].diskName, c.diskNames[k]) << c.what;
        }
        EXPECT_EQ(maindlg->CurrentPage, 7) << "the caller sets the page";
    }
}

TEST_F(ReadGlyphNamesTest, SkipsFoldersAndHiddenFilesListsReadOnlyOnesAndMixedCaseNamesLoad)
{
    Folder folder;
    folder.bitmap("Mixed.Bmp", 32, 16);
    folder.bitmap("ro.bmp", 16, 16);
    std::filesystem::permissions(folder.dir() + "ro.bmp", std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
    folder.bitmap(".hidden.bmp", 16, 16);
    // The folder's name ends in .bmp, so only its being a folder can keep it out; the bitmap
    // inside it shows that the listing does not descend.
    std::filesystem::create_directory(folder.dir() + "old.bmp");
    folder.bitmap("old.bmp/inner.bmp", 16, 16);

    CurrentDir = folder.dir();
    maindlg->ReadGlyphNames();
    ASSERT_EQ(maindlg->GlyphCount, 2);
    EXPECT_EQ(maindlg->GlyphNames[0].name, "mixed.bmp");
    EXPECT_EQ(maindlg->GlyphNames[1].name, "ro.bmp");

    BoxRecorder recorder;
    maindlg->CurrentPage = 1;
    runHandler([] { maindlg->ShowPage(); });
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(cell(1)->hint(), "mixed.bmp");
    // The width proves that the file was opened through its disk name: where file names are
    // case-sensitive, no "mixed.bmp" exists to load.
    EXPECT_EQ(cell(1)->glyph().width, 32);
    EXPECT_EQ(cell(2)->glyph().width, 16);
}

TEST_F(ReadGlyphNamesTest, AnEmptyCurrentDirIsTheWorkingFolderAndAMissingFolderGivesNothing)
{
    Folder folder;
    folder.bitmap("b.bmp", 16, 16);
    folder.bitmap("A.bmp", 24, 24);
    testing_support::WorkingFolder here(folder.dir());

    CurrentDir.clear();
    maindlg->ReadGlyphNames();
    ASSERT_EQ(maindlg->GlyphCount, 2);
    BoxRecorder recorder;
    maindlg->CurrentPage = 1;
    runHandler([] { maindlg->ShowPage(); });
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(cell(1)->hint(), "a.bmp");
    EXPECT_EQ(cell(1)->glyph().width, 24);

    // This folder is not created, and the catalogue still holds two names from the step before, so
    // a count of 0 also shows that old entries are dropped.
    CurrentDir = folder.dir() + "gone/";
    maindlg->ReadGlyphNames();
    EXPECT_EQ(maindlg->GlyphCount, 0);
    EXPECT_TRUE(maindlg->GlyphNames.empty());
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(LowerCaseAscii, LowersOnlyAToZAndLeavesItsArgument)
{
    // '@' and '[' are the neighbours of A to Z, '`' and '{' those of a to z, so a range that is
    // off by one shows up. The bytes C3 89 are a capital accented letter in UTF-8 and the lone C9
    // is not valid UTF-8; both must pass through unchanged.
    const std::string text = "AZaz@[`{09_\xC3\x89\xC9~";
    EXPECT_EQ(LowerCaseAscii(text), "azaz@[`{09_\xC3\x89\xC9~");
    EXPECT_EQ(text, "AZaz@[`{09_\xC3\x89\xC9~");
    EXPECT_EQ(LowerCaseAscii(""), "");
}

}  // namespace
