// The command line as the entry point reads it: a table of command lines,
// each with what it prints and its status, or the window it opens (its
// caption, page and selected cell), and the settings file's bytes, which no
// command line changes.
#include <QTest>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/export/ExportCommandLine.h"
#include "app/startup/CommandLine.h"
#include "support/box_recorder.h"
#include "support/file_bytes.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The glyph folder: "-x.bmp" (entry 1), g000.bmp to g099.bmp (entries
        // 2 to 101, two pages), a hidden glyph and a file that is no glyph;
        // and a folder whose name is not UTF-8.
        for (int i = 0; i < 100; ++i)
            glyphs.bitmap("g" + std::to_string(1000 + i).substr(1) + ".bmp", 16, 16);
        glyphs.bitmap("-x.bmp", 16, 16);
        glyphs.bitmap(".hidden.bmp", 16, 16);
        glyphs.write("notes.txt", std::string("not a glyph"));
        glyphs.makeFolder("caf\xe9");
        glyphs.bitmap("caf\xe9/one.bmp", 16, 16);
    }
    void TearDown() override
    {
        app.reset();
        CurrentDir.clear();
        SavedDirs.clear();
    }

    std::string settingsFile() const { return appDir.dir() + "Pixmoor.Ini"; }

    // What the entry point does with the arguments, up to the window's first
    // showing. The status when the program ends at once.
    std::optional<int> run(const std::vector<std::string>& arguments)
    {
        out.clear();
        err.clear();
        std::optional<pixmoor::StartPlace> place;
        const std::optional<int> status = ReadCommandLine(arguments, place, out, err);
        if (status)
            return status;
        testing_support::startProgram(app);
        if (place)
            StartAt(*place);
        maindlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(maindlg));
        return std::nullopt;
    }

    Folder appDir;
    testing_support::ExecutableIn executable{appDir};
    Folder glyphs;
    std::unique_ptr<TApplication> app;
    std::string out, err;
    BoxRecorder recorder;
};

TEST_F(CommandLineTest, EachCommandLineAndWhatItDoes)
{
    const std::string g = glyphs.dir();
    const std::string stored = "/stored/glyphs/";
    const std::string settings = "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n"
                                 "[Preferences]\nNumGlyphs=1\nCurrentDir=" + stored + "\n"
                                 "[Saved Dirs]\nDirCount=1\nDir0=/saved\n";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::optional<int> status;  // nothing: the window opens
        std::string out, err;
        std::string folder = {};    // the caption's
        int page = 1, cell = 0;
        bool inGlyphs = false;      // run in the glyph folder
    };
    const Case cases[] = {
        {"no argument", {}, std::nullopt, "", "", stored},
        {"a folder", {glyphs.root}, std::nullopt, "", "", g},
        {"a folder with its separator", {g}, std::nullopt, "", "", g},
        {"a file on page 2", {g + "g095.bmp"}, std::nullopt, "", "", g, 2, 7},
        {"a file on page 1", {g + "-x.bmp"}, std::nullopt, "", "", g, 1, 1},
        {"a file named like an option, after --", {"--", "-x.bmp"}, std::nullopt, "", "", g, 1, 1, true},
        {"a relative folder", {"caf\xe9"}, std::nullopt, "", "", g + "caf\xe9/", 1, 0, true},
        {"a folder not named in UTF-8", {g + "caf\xe9"}, std::nullopt, "", "", g + "caf\xe9/"},
        {"a hidden glyph", {g + ".hidden.bmp"}, std::nullopt, "", "", g},
        {"a file that is no glyph", {g + "notes.txt"}, std::nullopt, "", "", g},
        {"a path that does not exist", {g + "gone.bmp"}, 2, "",
         "Pixmoor: cannot open " + g + "gone.bmp: No such file or directory\n"},
        {"an unknown option", {"-x.bmp"}, 2, "", "Pixmoor: unknown option -x.bmp (pixmoor --help lists the options)\n"},
        {"an option that would make a second line", {"-x\nPixmoor: fake second line"}, 2, "",
         "Pixmoor: unknown option -x\\nPixmoor: fake second line (pixmoor --help lists the options)\n"},
        {"two paths", {g, g}, 2, "", "Pixmoor: one folder or file only: " + g + " and " + g + " given\n"},
        {"a folder command, answered with no window", {"--check", g}, 0, "", ""},
        {"a folder command that cannot read its folder", {"--duplicates", g + "gone"}, 2, "",
         "Pixmoor: cannot read the folder " + g + "gone: No such file or directory\n"},
        {"--help", {"--help", g}, 0, std::string(kUsage) + kExportUsage, ""},
        {"--version", {"--version"}, 0, "Pixmoor 0.9\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::writeText(settingsFile(), settings);
        std::optional<testing_support::WorkingFolder> here;
        if (c.inGlyphs)
            here.emplace(g);
        const std::optional<int> status = run(c.arguments);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
        if (status) {
            EXPECT_EQ(maindlg, nullptr) << "no window";
        } else {
            EXPECT_EQ(maindlg->Caption(), "Pixmoor!   [" + c.folder + "]");
            EXPECT_EQ(CurrentDir, c.folder);
            EXPECT_EQ(maindlg->CurrentPage, c.page);
            EXPECT_EQ(testing_support::selectedCell(), c.cell);
            if (c.cell > 0) {
                const std::string& path = c.arguments.back();
                EXPECT_EQ(maindlg->GlyphButtons[std::size_t(c.cell - 1)]->hint(), path.substr(path.rfind('/') + 1));
            }
            EXPECT_EQ(maindlg->ComboBox2->Text(), "1");
            EXPECT_EQ(SavedDirs, std::vector<std::string>{"/saved"});
            app.reset();
        }
        CurrentDir.clear();
        SavedDirs.clear();
        EXPECT_EQ(readFile(settingsFile()), settings) << "the settings file, after";
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// A first run writes the settings it would write without the folder given:
// the command line's folder is not among them.
TEST_F(CommandLineTest, AFirstRunWritesWhatItWritesWithoutArguments)
{
    testing_support::WorkingFolder here(glyphs.dir());
    ASSERT_EQ(run({}), std::nullopt);
    app.reset();
    const std::string plain = readFile(settingsFile());
    ASSERT_FALSE(plain.empty());
    std::remove(settingsFile().c_str());

    ASSERT_EQ(run({glyphs.dir() + "g050.bmp"}), std::nullopt);
    EXPECT_EQ(maindlg->CurrentPage, 1);
    EXPECT_EQ(testing_support::selectedCell(), 52);
    app.reset();
    EXPECT_EQ(readFile(settingsFile()), plain);
}

}  // namespace
