// The program's entry point: the command line, the application object, its
// start-up, and the message loop. Where no window system can be reached, one
// line says so.
#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/export/ExportCommandLine.h"
#include "app/startup/CommandLine.h"
#include "app/startup/StartUp.h"
#include "core/startup/export_command_line.h"
#include "core/text/display_text.h"
#include "ui/forms/application.h"

namespace {

// What Qt says while it starts its window-system platform, held back until
// it has started. Where it finds none to start, Qt would print its attempts
// over several lines and abort, leaving a core file; the program says so in
// one line instead and ends with status 1.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

std::string displayNamed(const char* system, const char* variable)
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return std::string("no ") + system + " display (" + variable + " is not set)";
    return std::string(system) + " display \"" + pixmoor::escapedText(value.toStdString()) + "\" not reachable";
}

std::string noWindowSystemLine()
{
    std::string line = "Pixmoor: cannot open a window";
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        line += " on the platform \"" + pixmoor::escapedText(platform.toStdString()) + "\" (QT_QPA_PLATFORM)";
    line += ": " + displayNamed("X11", "DISPLAY") + ", " + displayNamed("Wayland", "WAYLAND_DISPLAY");
    line += "; Pixmoor needs X11 or Wayland";
    return line;
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", noWindowSystemLine().c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.emplace_back(type, qFormatLogMessage(type, context, message));
}

}  // namespace

int main(int argc, char** argv)
{
    // Read as bytes, before Qt is started: --help, --version and a refusal
    // need no display. Qt gets the program's name only.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // An export writes files and shows nothing: no display is needed.
    if (pixmoor::isExportCommandLine(arguments))
        return RunExportCommandLine(arguments, std::cout, std::cerr);
    std::optional<pixmoor::StartPlace> place;
    std::string out, err;
    if (const std::optional<int> status = ReadCommandLine(arguments, place, out, err)) {
        std::fputs(out.c_str(), stdout);
        std::fputs(err.c_str(), stderr);
        return *status;
    }
    int qtArgc = argc > 0 ? 1 : 0;
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileStarting);
    QApplication qt(qtArgc, argv);
    qInstallMessageHandler(previous);
    for (const auto& [type, text] : heldMessages)
        qt_message_output(type, QMessageLogContext(), text);
    heldMessages.clear();

    TApplication application;
    StartUp(application);
    if (place)
        StartAt(*place);
    application.Run();
    application.DestroyForms();
    // Every window is gone and nothing is written at exit. Qt 6.4's Wayland
    // platform may wait for ever on its event thread while it is torn
    // down (the thread is left reading the compositor's socket), so there
    // the program ends here rather than in QApplication's destructor.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
