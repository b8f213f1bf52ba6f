// The program's entry point: the application object, its start-up, and the
// message loop.
#include <QApplication>

#include "app/StartUp.h"
#include "ui/forms/application.h"

int main(int argc, char** argv)
{
    // The program reads no command line: Qt gets the program's name only.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qt(qtArgc, argv);

    TApplication application;
    StartUp(application);
    application.Run();
    application.DestroyForms();
    return 0;
}
