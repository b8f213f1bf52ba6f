// Where the inspector opens, on screens of 1024 x 768, 1280 x 1024 and
// 1920 x 1080: its frame never meets a cell of the grid, it stays on the
// screen, every cell is still the window found under its middle (a click
// there reaches the grid), and it is no child window that the window
// system would keep above the grid. Each screen size is the offscreen
// platform's screen in a run of this test program of its own (the screen
// is set when the application starts), which the test starts and waits for.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <string>

#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorLink.h"
#include "app/test_support.h"

namespace {

constexpr const char* kScreenVariable = "PIXMOOR_TEST_SCREEN";

class InspectorPlaceTest : public testing_support::ShownProgramTest {
protected:
    void checkPlaceOnThisScreen(QSize screenSize);

    testing_support::Folder folder;
};

// In the run of one screen size: the inspector opened from a full page.
void InspectorPlaceTest::checkPlaceOnThisScreen(const QSize screenSize)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), screenSize) << "the screen asked for";
    runHandler([this] { showFolderOf(folder, 90); });

    InspectCell(*maindlg, 1);
    TInspector* inspector = InspectorOf(*maindlg);
    ASSERT_NE(inspector, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector));
    const QRect frame = inspector->frameGeometry();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(frame)) << "off the screen";
    EXPECT_GE(inspector->width(), 360) << "smaller than of use, with room for it";
    EXPECT_GE(inspector->height(), 180) << "smaller than of use, with room for it";
    for (int i = 1; i <= 90; ++i) {
        TSpeedButton* cell = maindlg->GlyphButtons[std::size_t(i - 1)];
        const QRect cellOnScreen(cell->mapToGlobal(QPoint(0, 0)), cell->size());
        EXPECT_FALSE(frame.intersects(cellOnScreen)) << "over cell " << i;
        EXPECT_EQ(QApplication::widgetAt(cellOnScreen.center()), cell) << "cell " << i << " is not under the pointer";
    }
    EXPECT_EQ(inspector->windowHandle()->transientParent(), nullptr);
    std::printf("screen %dx%d: main window at %d,%d %dx%d, inspector at %d,%d %dx%d\n", screenSize.width(),
                screenSize.height(), maindlg->frameGeometry().x(), maindlg->frameGeometry().y(),
                maindlg->frameGeometry().width(), maindlg->frameGeometry().height(), frame.x(), frame.y(),
                frame.width(), frame.height());
    inspector->close();
}

TEST_F(InspectorPlaceTest, OpensClearOfTheGridOnEveryScreen)
{
    const QByteArray asked = qgetenv(kScreenVariable);
    if (!asked.isEmpty()) {
        const QList<QByteArray> sides = asked.split('x');
        ASSERT_EQ(sides.size(), 2);
        checkPlaceOnThisScreen(QSize(sides[0].toInt(), sides[1].toInt()));
        return;
    }
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        SCOPED_TRACE(name.toStdString());
        const QJsonObject config{
            {"synchronousWindowSystemEvents", false},
            {"windowFrameMargins", true},
            {"screens", QJsonArray{QJsonObject{{"name", "Screen"},
                                               {"x", 0},
                                               {"y", 0},
                                               {"width", screen.width()},
                                               {"height", screen.height()},
                                               {"logicalDpi", 96},
                                               {"logicalBaseDpi", 96},
                                               {"dpr", 1}}}},
        };
        const QString file = scratch.filePath(name + ".json");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(config).toJson());
        out.close();

        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + file);
        environment.insert(kScreenVariable, name);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=InspectorPlaceTest.OpensClearOfTheGridOnEveryScreen"});
        // The run's own end, however long a loaded machine takes.
        ASSERT_TRUE(run.waitForFinished(-1));
        const QString said = QString::fromLocal8Bit(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << said.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
        for (const QString& line : said.split('\n'))
            if (line.startsWith("screen "))
                std::printf("%s\n", qPrintable(line));
    }
}

}  // namespace
