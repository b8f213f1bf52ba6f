// The program's entry point: the application object, its three windows in
// order, and the message loop.
#include <QApplication>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    // The program reads no command line: Qt gets the program's name only.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);
    // Every window without an icon of its own shows the application's.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(PIXMOOR_APP_ID));

    TApplication application;
    application.Initialize();
    application.setTitle("Pixmoor!");
    application.CreateForm(maindlg);
    application.CreateForm(opendlg);
    application.CreateForm(aboutdlg);
    application.Run();
    application.DestroyForms();
    return 0;
}
