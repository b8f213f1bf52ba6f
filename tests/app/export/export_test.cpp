// Glyphs out from the command line (statuses, refusals, --overwrite, a bad
// file among good ones, names that are not UTF-8 or begin with '-', a
// folder of 10,000) and from the window: the cells' menu, the dialog driven
// through its widgets, its choices remembered, the one question before
// replacing, and a Cancel that leaves no partial file.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "app/export/ExportCommandLine.h"
#include "app/export/ExportCommands.h"
#include "app/export/ExportDialog.h"
#include "app/export/ExportRunner.h"
#include "core/settings/profile_file.h"
#include "support/box_recorder.h"
#include "support/file_bytes.h"
#include "support/progress_box.h"
#include "ui/forms/progress_task.h"
#include "app/test_support.h"

namespace {

using testing_support::Folder;

// Loads an exported picture for the checks below. The result of load is not looked at: a file that
// is missing or does not decode leaves the image null, with size 0 x 0, so a caller's size or
// isNull check fails instead.
QImage png(const std::string& path)
{
    QImage image;
    image.load(QFile::decodeName(QByteArray::fromStdString(path)), "PNG");
    return image;
}

// A 32 x 16 glyph of two images on a magenta key.
std::vector<std::uint8_t> twoImages()
{
    // Every pixel starts as index 2, the magenta key. The loops then fill rows 4 to 11: columns 4
    // to 15 with index 0 (black) and 16 to 27 with index 1 (grey). Each 16 x 16 half thus has a
    // drawing of its own with key colour left round it.
    std::vector<std::uint8_t> index(32 * 16, 2);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 28; ++x)
            index[std::size_t(y) * 32 + std::size_t(x)] = std::uint8_t(x < 16 ? 0 : 1);
    return bmp::encode({32, 16, index, {0x000000, 0x808080, 0xFF00FF}}, bmp::Format::Bits8).bytes;
}

// What one run gave back, its two output streams kept apart so that a test can ask for an empty
// one.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line inside the test process. No shell splits or quotes the arguments, so they
// may hold line breaks, escape characters and bytes that are not UTF-8.
Ran exportCommand(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    const int status = RunExportCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

TEST(ExportCommandLine, StatusesAndRefusals)
{
    Folder folder;
    folder.write("a.bmp", twoImages());
    folder.write("B.BMP", twoImages());
    const std::string out = folder.at("out");
    // One refused command line. Only a part of its message is compared, so the wording round that
    // part may change.
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* err;  // a part of the standard error, or "" for none at all
    };
    const Case cases[] = {
        {{"--export", out, "--images", "3", folder.dir()}, 2, "--images 3: the image count is auto, 1, 2 or 4"},
        {{"--export", out, "--scale", "0", folder.dir()}, 2, "--scale 0: a scale is a number from 0.25 to 16"},
        {{"--export", out, "--scale", "1,5", folder.dir()}, 2, "--scale 1,5"},
        {{"--export", out, "--sheet", "a/b", folder.dir()}, 2, "--sheet a/b: the sheet's name is a file name"},
        {{"--export", out, "--frobnicate", folder.dir()}, 2, "unknown option --frobnicate"},
        {{"--export", out, "--smooth=yes", folder.dir()}, 2, "--smooth takes no value"},
        {{"--export", out}, 2, "--export needs a folder or file of glyphs to export"},
        {{folder.dir(), "--export"}, 2, "--export needs a value"},
        {{"--export", out, "--export", out, folder.dir()}, 2, "one --export folder only"},
        {{"--export", folder.at("a.bmp") + "/sub", folder.dir()}, 2, "cannot make the folder"},
        // A name that would make a line of its own is shown escaped.
        {{"--export", out, "--sheet", "x\nPixmoor: fake/", folder.dir()}, 2, "--sheet x\\nPixmoor: fake/"},
        {{"--export", folder.at("a.bmp") + "/\x1b[2J", folder.dir()}, 2, "/\\x1b[2J: "},
    };
    for (const Case& c : cases) {
        const Ran ran = exportCommand(c.arguments);
        EXPECT_EQ(ran.status, c.status) << c.err;
        EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
        // With 0 as the start position, rfind looks at the beginning only, so this says that the
        // message starts with the program's name.
        EXPECT_EQ(ran.err.rfind("Pixmoor: ", 0), 0u) << ran.err;
        // Exactly one line each, also for the case whose sheet name holds a line break: that break
        // must come out as the two characters \n.
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
        EXPECT_TRUE(ran.out.empty());
    }
    // The cases that aim at this folder share it, so one look after the loop covers them together.
    EXPECT_TRUE(namesIn(out).empty()) << "a refused export writes nothing";

    // No glyphs are given here, which alone would be status 2 as in the table above; --help wins
    // over that.
    const Ran help = exportCommand({"--export", out, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: pixmoor"), std::string::npos);
    EXPECT_NE(help.out.find("pixmoor --export DIR [OPTION]... FOLDER|FILE..."), std::string::npos);
    EXPECT_NE(help.out.find("--overwrite"), std::string::npos);

    // Made when missing, folders above it too; every glyph in catalogue order.
    const Ran ok = exportCommand({"--export=" + folder.at("new/out"), "--scale", "1", "--scale=1.5", folder.dir()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
    // Two glyphs, two looks and two scales make eight files. Scale 1 adds nothing to the name,
    // other scales add a suffix such as @1.5x. The list is in byte order, capital B before a,
    // unlike the catalogue order that the next message shows.
    EXPECT_EQ(namesIn(folder.at("new/out")),
              (std::vector<std::string>{"B-disabled.png", "B-disabled@1.5x.png", "B.png", "B@1.5x.png",
                                        "a-disabled.png", "a-disabled@1.5x.png", "a.png", "a@1.5x.png"}));
    // The 32 x 16 glyph is taken as two images, and one of them, 16 x 16, is written: 16 * 1.5 =
    // 24.
    EXPECT_EQ(png(folder.at("new/out/a@1.5x.png")).size(), QSize(24, 24));

    // Again: refused, nothing written, every file as it was. The files
    // named are the first of the plan: catalogue order, each glyph by
    // role, then in the order the scales are given.
    folder.write("new/out/a.png", std::string("mine"));
    const Ran again = exportCommand({"--export", folder.at("new/out"), "--scale", "1.5", "--scale", "1", folder.dir()});
    EXPECT_EQ(again.status, 2);
    EXPECT_NE(again.err.find("nothing written: 8 files of the export are in " + folder.at("new/out") +
                             " already (a@1.5x.png, a.png, a-disabled@1.5x.png, a-disabled.png, B@1.5x.png, and 3 more)"),
              std::string::npos)
        << again.err;
    // The text put there before the refused run is the witness: a run that wrote first and refused
    // later would have replaced it.
    EXPECT_EQ(readFile(folder.at("new/out/a.png")), "mine");
    // With --overwrite, replaced.
    const Ran replaced = exportCommand({"--export", folder.at("new/out"), "--overwrite", folder.dir()});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // The text "mine" would load as a null image of size 0 x 0, so a 16 x 16 picture proves that
    // the file was replaced.
    EXPECT_EQ(png(folder.at("new/out/a.png")).size(), QSize(16, 16));
}

TEST(ExportCommandLine, ABadFileAmongGoodOnesIsNamedAndTheRestGoOn)
{
    Folder folder;
    folder.write("good.bmp", twoImages());
    // Begins with the two letters of a bitmap's signature, but what follows them is no header.
    folder.write("bad.bmp", std::string("BMthis is no bitmap"));
    folder.makeFolder("other");
    folder.write("other/late.bmp", twoImages());
    const Ran ran = exportCommand({"--export", folder.at("out"), "--images", "1", folder.at("bad.bmp"),
                                   folder.at("missing.bmp"), folder.dir(), folder.at("other/late.bmp")});
    // Status 1 tells of an export that ran with some files failing; the refusals above, which
    // write nothing, give 2.
    EXPECT_EQ(ran.status, 1);
    // The bad file twice: given as a file, and again within its folder.
    std::istringstream lines(ran.err);
    std::vector<std::string> told;
    for (std::string line; std::getline(lines, line);)
        told.push_back(line);
    // An ASSERT, since the lines below index the first three entries. Their order follows the
    // arguments: the bad file, the missing one, then the folder that holds the bad one again.
    ASSERT_EQ(told.size(), 3u) << ran.err;
    EXPECT_EQ(told[0].rfind("Pixmoor: " + folder.at("bad.bmp") + ": Bitmap image is not valid", 0), 0u) << told[0];
    // Compared whole, where the bad file's lines are compared by their beginning. The path stands
    // twice: once as the file the line is about, once in the reason.
    EXPECT_EQ(told[1], "Pixmoor: " + folder.at("missing.bmp") + ": Cannot open file " + folder.at("missing.bmp"));
    EXPECT_EQ(told[2].rfind("Pixmoor: " + folder.at("bad.bmp") + ": Bitmap image is not valid", 0), 0u) << told[2];
    // Two good glyphs in two looks at one scale. The bad and the missing file leave nothing
    // behind, not even an empty picture.
    EXPECT_EQ(namesIn(folder.at("out")),
              (std::vector<std::string>{"good-disabled.png", "good.png", "late-disabled.png", "late.png"}));
    EXPECT_EQ(png(folder.at("out/good.png")).size(), QSize(32, 16)) << "one image, as --images 1 says";
}

TEST(ExportCommandLine, NamesKeepTheirBytesAndMayBeginWithADash)
{
    Folder folder;
    // The bytes ff and fe occur nowhere in valid UTF-8. In these literals a hex escape takes in
    // every hex digit that follows it, so the character after one must not be 0-9 or a-f; here it
    // is a backslash, a dot, a slash or a dash.
    folder.write("-lead \xff\xfe.BMP", twoImages());
    folder.makeFolder("caf\xe9");
    folder.write("caf\xe9/-one.bmp", twoImages());
    // The names have to be relative to begin with a dash, as an absolute path begins with a slash;
    // so the test works from inside the folder.
    testing_support::WorkingFolder here(folder.dir());
    // A folder of the export beginning with '-', a file after "--".
    const Ran ran = exportCommand({"--export", "-out", "--", "-lead \xff\xfe.BMP", "caf\xe9/-one.bmp"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    // The expected names hold the same raw bytes as the sources, with only the .BMP ending
    // replaced. The folder of the second file plays no part in the output name.
    EXPECT_EQ(namesIn(folder.at("-out")), (std::vector<std::string>{"-lead \xff\xfe-disabled.png", "-lead \xff\xfe.png",
                                                                     "-one-disabled.png", "-one.png"}));
    // Without "--", a name that begins with '-' is an option.
    EXPECT_EQ(exportCommand({"--export", "-out2", "-lead \xff\xfe.BMP"}).status, 2);
}

TEST(ExportCommandLine, AFolderOf10000)
{
    Folder folder;
    folder.write("g00000.bmp", twoImages());
    // Hard links give one file 10,000 names without writing its data again. Adding 100000 and
    // dropping the first digit pads the number: 42 becomes 100042, then "00042". The padding makes
    // byte order and number order the same, which the first and last names below rely on.
    for (int i = 1; i < 10000; ++i)
        std::filesystem::create_hard_link(folder.dir() + "g00000.bmp",
                                          folder.dir() + "g" + std::to_string(100000 + i).substr(1) + ".bmp");
    const Ran ran = exportCommand({"--export", folder.at("out"), folder.dir()});
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::vector<std::string> names = namesIn(folder.at("out"));
    // 10,000 glyphs in two looks at one scale. A dash sorts before a dot, so g00000-disabled.png
    // comes ahead of g00000.png and the plain g09999.png is last.
    EXPECT_EQ(names.size(), 20000u);
    EXPECT_EQ(names.front(), "g00000-disabled.png");
    EXPECT_EQ(names.back(), "g09999.png");
    EXPECT_EQ(png(folder.at("out/g09999-disabled.png")).size(), QSize(16, 16));
    // As one sheet a look, every glyph a frame.
    const Ran sheet = exportCommand({"--export", folder.at("sheet"), "--sheet", "all", folder.dir()});
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_EQ(namesIn(folder.at("sheet")),
              (std::vector<std::string>{"all-disabled.json", "all-disabled.png", "all.json", "all.png"}));
    const std::string index = readFile(folder.at("sheet/all.json"));
    // One line for each frame and four more round them; a change to how the index is laid out
    // changes this count.
    EXPECT_EQ(std::count(index.begin(), index.end(), '\n'), 10000 + 4);
}

// The window: the program with a folder shown.
class ExportDialogTest : public testing_support::ShownProgramTest {
protected:
    // TaskStep is global and outlives the test body, while the function the cancel test puts there
    // refers to that body's locals. It is cleared before the program is taken down, so that no
    // later step calls it.
    void TearDown() override
    {
        TaskStep = nullptr;
        ShownProgramTest::TearDown();
    }

    // Fills the folder with n names for one glyph and shows its first page. Cell 1 is g0000, cell
    // 2 is g0001. Four digits suffice up to n = 10000; one more would give "0000" again, and
    // making that link would throw.
    void showGlyphs(int n)
    {
        glyphs.write("g0000.bmp", twoImages());
        for (int i = 1; i < n; ++i)
            std::filesystem::create_hard_link(glyphs.dir() + "g0000.bmp",
                                              glyphs.dir() + "g" + std::to_string(10000 + i).substr(1) + ".bmp");
        CurrentDir = glyphs.dir();
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
    }

    // Picks Export... from the menu of cell `cell` (0: the grid's panel) and
    // runs `inDialog` in the dialog once it shows.
    void exportFrom(int cell, const std::function<void(TExportDialog&)>& inDialog)
    {
        // Both timers are set before the menu is asked for, because they act from whatever event
        // loop runs while the menu and the dialog are up. They refer to this function's locals, so
        // the function must not return before the dialog is done.
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TExportDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the dialog is driven: clicks in there can run event loops of their
            // own, in which another tick would drive the dialog a second time.
            poll.stop();
            seen = true;
            inDialog(*dialog);
        });
        poll.start(10);
        QTimer::singleShot(0, maindlg, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QTest::keyClick(menu, Qt::Key_E);
        });
        const QPoint at = cell > 0 ? cell_(cell)->mapToGlobal(QPoint(17, 17))
                                   : maindlg->Panel1->mapToGlobal(QPoint(530, 215));
        maindlg->ShowCellMenu(cell, at);
        // Waits for the end of everything modal, so a question box that follows the dialog counts
        // as well. A failed ASSERT leaves only this helper; the test itself goes on to its own
        // checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen && !QApplication::activeModalWidget(); }, 30000))
            << "the dialog " << (seen ? "did not close" : "never showed");
    }

    // Cells are numbered from 1, the buttons from 0. Cell 0, which means the panel in exportFrom,
    // must not come here: 0 - 1 would turn into a huge index.
    TSpeedButton* cell_(int i) const { return maindlg->GlyphButtons[std::size_t(i - 1)]; }

    // The results box the export left, closed after reading.
    QString results()
    {
        // Stays empty, with a failure reported, if no results box shows in time. The problems are
        // added on lines of their own, and only when the box has a field for them.
        QString text;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "ExportResults" && w->isVisible()) {
                    text = w->findChild<QLabel*>("Summary")->text();
                    if (auto* problems = w->findChild<QPlainTextEdit*>("Problems"))
                        text += "\n" + problems->toPlainText();
                    // Closed so that a second call in the same test finds the next export's box,
                    // not this one; the visibility test above passes over closed boxes that still
                    // exist.
                    w->close();
                    return true;
                }
            return false;
        }));
        return text;
    }

    // Reads the settings from the file on disk rather than from a dialog, so it tells what was
    // really saved.
    std::string section(const char* key) const
    {
        return pixmoor::readProfileString(appDir.dir() + "Pixmoor.Ini", TExportDialog::kSettingsSection, key, "-");
    }

    Folder appDir;
    // Built from appDir and therefore declared after it: members are made in the order of
    // declaration and destroyed in reverse.
    testing_support::ExecutableIn executable{appDir};
    Folder glyphs;
    BoxRecorder recorder;
};

TEST_F(ExportDialogTest, TheCellsGlyphWithTheChoicesMadeWhichAreRemembered)
{
    showGlyphs(3);
    const std::string out = glyphs.at("out png");
    exportFrom(2, [&](TExportDialog& d) {
        ASSERT_NE(d.GlyphScope, nullptr);
        EXPECT_TRUE(d.GlyphScope->isChecked());
        // Every control is named for screen readers.
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (!(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)))
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
        }
        d.Folder->setText(QString::fromStdString(out));
        // Clicks flip a box, so these lines count on the choices of a first opening, with both
        // looks on and 1.5 off.
        QTest::mouseClick(d.Looks[1], Qt::LeftButton);  // no disabled look
        QTest::mouseClick(d.Scales[2], Qt::LeftButton);  // 1.5 as well as 1 and 2
        d.Smooth->click();
        QTest::keyClick(&d, Qt::Key_Return);
    });
    // One glyph, one look and three scales: 1, 1.5 and 2.
    EXPECT_EQ(results().toStdString(), "3 files written to " + out + ".");
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"g0001.png", "g0001@1.5x.png", "g0001@2x.png"}));
    const QImage smooth = png(out + "/g0001@1.5x.png");
    EXPECT_EQ(smooth.size(), QSize(24, 24));
    EXPECT_EQ(section("Folder"), out);
    // What is left once the disabled look is off: the first box alone stands for these three
    // states.
    EXPECT_EQ(section("Looks"), "up,pressed,selected");
    EXPECT_EQ(section("Scales"), "1,1.5,2");
    EXPECT_EQ(section("Scaling"), "smooth");

    // Opened again on the panel, the choices are there; the whole folder
    // as sheets, where files are there already: asked once, not replaced.
    glyphs.write("out png/glyphs.png", std::string("mine"));
    // Two of the sheets to be written are there already, yet a single question must cover both.
    glyphs.write("out png/glyphs@2x.png", std::string("mine too"));
    int asked = 0;
    // Ticks inside the question's own modal loop, where the test body cannot act. Cancel closes
    // the box at once, so the count is the number of questions and not of ticks.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++asked;
        EXPECT_NE(box->text().indexOf("glyphs.png"), -1) << box->text().toStdString();
        box->button(QMessageBox::Cancel)->click();
    });
    answer.start(10);
    exportFrom(0, [&](TExportDialog& d) {
        EXPECT_EQ(d.GlyphScope, nullptr);
        EXPECT_EQ(d.folder(), out);
        EXPECT_TRUE(d.Looks[0]->isChecked());
        EXPECT_FALSE(d.Looks[1]->isChecked());
        EXPECT_TRUE(d.Smooth->isChecked());
        // Boxes 0, 2 and 4 are the scales 1, 1.5 and 2 saved by the first export; box 1 is a scale
        // that was never chosen.
        EXPECT_TRUE(d.Scales[0]->isChecked() && d.Scales[2]->isChecked() && d.Scales[4]->isChecked());
        EXPECT_FALSE(d.Scales[1]->isChecked());
        d.FolderScope->click();
        d.Sheets->click();
        d.ExportButton->click();
    });
    answer.stop();
    EXPECT_EQ(asked, 1);
    EXPECT_NE(results().indexOf("Export cancelled. 0 files written"), -1);
    EXPECT_EQ(readFile(out + "/glyphs.png"), "mine");
    // The choices are saved although the export itself was cancelled at the question.
    EXPECT_EQ(section("Scope"), "folder");
    EXPECT_EQ(section("Write"), "sheets");
    EXPECT_TRUE(recorder.boxes.empty());
}

// A folder export held at its 40th file until Cancel has been pressed in
// its progress box: what is in the folder then is whole files only.
TEST_F(ExportDialogTest, CancelLeavesNoPartialFile)
{
    showGlyphs(200);
    const std::string out = glyphs.at("out");
    // The delay is global, so its value is kept and put back after the export. At zero the
    // progress box need not wait to show, and Cancel can be pressed while the writing is held.
    const auto delay = ExportProgressDelay;
    ExportProgressDelay = std::chrono::milliseconds(0);
    std::promise<void> cancelled;
    // Shared because the step function holds a copy of it: std::function needs something that can
    // be copied, and a plain std::future can only be moved.
    std::shared_future<void> held = cancelled.get_future().share();
    // Atomic, as the held step must wait on another thread than the one whose timer presses
    // Cancel.
    std::atomic<int> steps{0};
    std::atomic<bool> holding{false};
    TaskStep = [&, held](std::size_t) {
        // The reading pass asks 201 times, then the writing pass.
        if (++steps == 201 + 40) {
            holding = true;
            // The limit lets the export go on if Cancel is never pressed, so a fault ends in
            // failed checks and not in a hang.
            held.wait_for(std::chrono::seconds(30));
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog* box = shownProgressBox();
        if (!holding || !box)
            return;
        // Must not tick again after this: a second set_value on the promise would throw.
        poll.stop();
        EXPECT_EQ(box->labelText(), "Writing the PNG files...");
        QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
        // Released only after the click, so the held step goes on when Cancel has already been
        // pressed.
        cancelled.set_value();
    });
    poll.start(10);
    exportFrom(0, [&](TExportDialog& d) {
        d.Folder->setText(QString::fromStdString(out));
        d.FolderScope->click();
        d.ExportButton->click();
    });
    ExportProgressDelay = delay;
    const QString told = results();
    EXPECT_TRUE(told.startsWith("Export cancelled. ")) << told.toStdString();
    const std::vector<std::string> names = namesIn(out);
    // Told once the pass has stopped: every file there is, and no other.
    EXPECT_NE(told.indexOf(QStringLiteral(" %1 files written to ").arg(names.size())), -1) << told.toStdString();
    EXPECT_GT(names.size(), 0u);
    // Each of the 200 glyphs would give four files, two looks at scales 1 and 2. Fewer than 800
    // shows that the export was cut short, more than none that it had begun to write.
    EXPECT_LT(names.size(), 200u * 4u);
    // A file cut off in the middle would show either by a leftover .part name or as a picture that
    // does not load.
    for (const std::string& name : names) {
        ASSERT_EQ(name.find(".part"), std::string::npos) << name;
        ASSERT_FALSE(png(out + "/" + name).isNull()) << name;
    }
}

}  // namespace
