// Test entry for widget tests: one QApplication for the whole run, on the
// platform QT_QPA_PLATFORM names (offscreen under ctest).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/widgets_left.h"

int main(int argc, char** argv)
{
    // Widget tests never need a display; ctest sets the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return failIfWidgetsAreLeft(RUN_ALL_TESTS());
}
