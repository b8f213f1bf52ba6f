// The program's entry point.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel placeholder("Pixmoor!");
    placeholder.setWindowTitle("Pixmoor!");
    placeholder.resize(553, 284);
    placeholder.show();
    return app.exec();
}
