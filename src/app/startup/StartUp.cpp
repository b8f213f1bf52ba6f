// The program's start-up up to its message loop.
#include "app/startup/StartUp.h"

#include <QApplication>

#include <csignal>

#include "app/main_window/Unit1.h"
#include "app/folder_chooser/Unit2.h"
#include "app/about_box/Unit3.h"
#include "ui/forms/application.h"

void StartUp(TApplication& application)
{
    // A write past the file-size limit is then refused like a full disk and
    // the settings file is put back as it was; by default the signal would
    // end the program half-way through the write. The programs this one
    // starts get it back at its default (startDetached).
    std::signal(SIGXFSZ, SIG_IGN);
    // Every window without an icon of its own shows the application's.
    QApplication::setWindowIcon(ProgramIcon());
    // Task bars put the windows under the menu entry's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(PIXMOOR_APP_ID));

    application.Initialize();
    application.setTitle("Pixmoor!");
    application.CreateForm(maindlg);
    application.CreateForm(opendlg);
    application.CreateForm(aboutdlg);
}
