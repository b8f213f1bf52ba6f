// The progress box a long task shows (ui/forms/progress_task.h), found as a
// user sees it: the one on the screen.
#pragma once

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

// The progress box on the screen now, or null.
inline QProgressDialog* shownProgressBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible())
            return box;
    return nullptr;
}
