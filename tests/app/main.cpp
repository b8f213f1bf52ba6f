// Test entry for the program's units: one QApplication for the whole run, on
// the platform QT_QPA_PLATFORM names (offscreen under ctest), and the
// settings file kept in a folder of the run's own rather than beside the
// test program.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/main_window/Unit1.h"
#include "support/widgets_left.h"

int main(int argc, char** argv)
{
    // Widget tests never need a display; ctest sets the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir appDir;
    const std::string program = QFile::encodeName(appDir.path()).toStdString() + "/Pixmoor";
    ExecutableFileName = [program] { return program; };
    ::testing::InitGoogleTest(&argc, argv);
    return failIfWidgetsAreLeft(RUN_ALL_TESTS());
}
