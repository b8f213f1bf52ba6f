// The leak check for widgets. The sanitizer's leak checker cannot see a lost
// widget: the application keeps a list of every widget, so none is ever
// unreachable. Whatever widget is still alive once every test has run was
// lost by a test or by the code under test, and fails the run.
#pragma once

#include <QApplication>
#include <QWidget>

#include <cstdio>

// `result` of the test run, or 1 when widgets are left; each is named.
inline int failIfWidgetsAreLeft(int result)
{
    // Widgets whose deletion is only posted are not lost.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList left = QApplication::allWidgets();
    for (const QWidget* widget : left) {
        std::fprintf(stderr, "widget left after the tests: %s \"%s\" in a %s\n", widget->metaObject()->className(),
                     qPrintable(widget->objectName()), widget->window()->metaObject()->className());
    }
    return left.isEmpty() ? result : 1;
}
