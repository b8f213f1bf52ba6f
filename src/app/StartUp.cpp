// The program's start-up up to its message loop.
#include "app/StartUp.h"

#include <QApplication>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "ui/forms/application.h"

void StartUp(TApplication& application)
{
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
