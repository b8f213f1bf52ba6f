// Helpers for the main window's tests: small 24-bit bitmap files written on
// the spot, a temporary folder named as CurrentDir names folders, an
// application with the program's three windows created as the entry point
// creates them, the main window shown with a folder of glyphs, and the
// grid's right-button menu driven as a user drives it.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/StartUp.h"
#include "app/main_window/Unit1.h"
#include "app/folder_chooser/Unit2.h"
#include "app/about_box/Unit3.h"
#include "support/bmp_writer.h"
#include "support/folder_tree.h"
#include "ui/forms/application.h"

namespace testing_support {

// A bottom-up 24-bit bitmap file of width x height in one colour.
inline std::vector<std::uint8_t> bmp24(int width, int height, std::uint32_t rgb = 0xC0C0C0)
{
    const std::vector<std::uint8_t> index(std::size_t(width) * std::size_t(height), 0);
    return bmp::encode({width, height, index, {rgb}}, bmp::Format::Bits24).bytes;
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

inline void writeText(const std::string& path, const std::string& text)
{
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The tests' temporary folder (dir() ends in '/' as CurrentDir does), with
// small bitmaps written in it.
class Folder : public FolderTree {
public:
    void bitmap(const std::string& name, int width, int height) const { write(name, bmp24(width, height)); }
};

// The program's executable in `folder` for as long as this lives, so that
// the settings file its windows write goes with the test's own folder. A
// fixture holds one after the folder, so that it is in place before the
// program starts and back as it was after the program is gone.
class ExecutableIn {
public:
    explicit ExecutableIn(const Folder& folder) : saved_(ExecutableFileName)
    {
        const std::string path = folder.dir() + "Pixmoor";
        ExecutableFileName = [path] { return path; };
    }
    ~ExecutableIn() { ExecutableFileName = saved_; }
    ExecutableIn(const ExecutableIn&) = delete;
    ExecutableIn& operator=(const ExecutableIn&) = delete;

private:
    std::function<std::string()> saved_;
};

// Moves the process's working folder for one test.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& dir) : previous_(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(QFile::decodeName(QByteArray::fromStdString(dir))));
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// The selected cell of the grid (the highest-numbered one that is down, as
// the copy command takes it), or 0.
inline int selectedCell()
{
    for (int i = 90; i >= 1; --i)
        if (maindlg->GlyphButtons[std::size_t(i - 1)]->down())
            return i;
    return 0;
}

// Runs `inMenu` in the menu that ShowCellMenu opens for `target` (a cell,
// or 0 for the grid's panel); the items' texts, each with "(off)" when
// disabled.
inline QStringList withCellMenu(int target, const std::function<void(QMenu*)>& inMenu)
{
    QStringList items;
    QTimer::singleShot(0, maindlg, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text() + (action->isEnabled() ? "" : " (off)");
        inMenu(menu);
    });
    maindlg->ShowCellMenu(target, maindlg->Panel1->mapToGlobal(QPoint(530, 215)));
    return items;
}

// Makes the application into `app` and creates its three windows, as the
// entry point does.
inline void startProgram(std::unique_ptr<TApplication>& app)
{
    app = std::make_unique<TApplication>();
    StartUp(*app);
}

// The application and its three windows, made as the entry point makes them.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentDir.clear();
        startProgram(app);
    }

    void TearDown() override
    {
        app.reset();
        CurrentDir.clear();
    }

    TSpeedButton* cell(int i) const { return maindlg->GlyphButtons[std::size_t(i - 1)]; }
    bool shown(int i) const { return !cell(i)->isHidden(); }

    std::unique_ptr<TApplication> app;
};

// The program with its main window on the screen.
class ShownProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        maindlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(maindlg));
    }

    // A folder of n copies of one small bitmap, shown from page 1 as the
    // choose-folder command shows a new folder.
    static void showFolderOf(const Folder& folder, int n)
    {
        folder.bitmap("g00000.bmp", 16, 16);
        for (int i = 1; i < n; ++i) {
            std::filesystem::create_hard_link(folder.dir() + "g00000.bmp",
                                              folder.dir() + "g" + std::to_string(100000 + i).substr(1) + ".bmp");
        }
        if (n == 0)
            std::filesystem::remove(folder.dir() + "g00000.bmp");
        CurrentDir = folder.dir();
        maindlg->ReadGlyphNames();
        maindlg->CurrentPage = 1;
        maindlg->ShowPage();
    }
};

}  // namespace testing_support
