// The desktop's choice of program is xdg-open's to make, except where that
// choice is this program: then the rest of the list is read here, by the
// same rules, and the next program's Exec line is run with the file as one
// argument. Where nothing shows a folder, the user is told in a warning box.
#include "ui/files/desktop_opener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMimeDatabase>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "core/files/desktop_apps.h"
#include "core/files/detached_process.h"
#include "core/files/folders.h"
#include "ui/forms/message_box.h"
#include "ui/text/file_url.h"
#include "ui/text/shown_text.h"

namespace pixmoor::ui {

namespace {

// Rule files are a few kilobytes; one that is not is not read past this.
constexpr std::streamsize kMaxRuleFile = 4 << 20;

// What the file holds, up to the cap: a missing file is an empty text.
std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    while (file && std::streamsize(text.size()) < kMaxRuleFile) {
        file.read(chunk, std::min<std::streamsize>(sizeof chunk, kMaxRuleFile - std::streamsize(text.size())));
        text.append(chunk, std::size_t(file.gcount()));
    }
    return text;
}

// The file's kind and its other names, as the shared MIME database knows
// them; from the name alone, as a file manager lists it.
std::vector<std::string> typesOf(const std::string& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(shownText(fs::nameOfPath(path)), QMimeDatabase::MatchExtension);
    std::vector<std::string> types{type.name().toStdString()};
    for (const QString& alias : type.aliases())
        types.push_back(alias.toStdString());
    return types;
}

}  // namespace

std::function<bool(const std::vector<std::string>&)> startProgram = [](const std::vector<std::string>& arguments) {
    return pixmoor::startDetached(arguments);
};

std::function<void(const std::string&, std::function<void()>)> showItemOverBus =
    [](const std::string& uri, std::function<void()> failed) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            failed();
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QString::fromLatin1(uri)} << QString();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [failed = std::move(failed)](QDBusPendingCallWatcher* self) {
                             if (self->isError())
                                 failed();
                             self->deleteLater();
                         });
    };

std::string openInDesktop(const std::string& path, const std::string& ownEntry)
{
    const std::string url = fileUrl(path).toString(QUrl::FullyEncoded).toStdString();
    const desktop::Places places = desktop::places([](const char* name) { return std::getenv(name); });
    std::vector<std::string> lists;
    for (const std::string& file : places.mimeappsLists)
        lists.push_back(fileText(file));
    std::vector<std::string> caches;
    for (const std::string& dir : places.applicationDirs)
        caches.push_back(fileText(dir + "mimeinfo.cache"));

    // The desktop's first choice is the first program whose entry is there
    // and can run; the entries are read only as far as the choice needs.
    const desktop::DesktopEntries entries(places.applicationDirs);
    bool ownFirst = false;
    bool first = true;
    for (const std::string& id : desktop::handlers(typesOf(path), lists, caches)) {
        const std::optional<std::string> file = entries.file(id);
        if (!file)
            continue;
        const std::string entry = fileText(*file);
        const auto exec = desktop::keyFileValue(entry, "Desktop Entry", "Exec");
        const auto hidden = desktop::keyFileValue(entry, "Desktop Entry", "Hidden");
        if (!exec || hidden == "true")
            continue;
        if (first) {
            first = false;
            ownFirst = id == ownEntry;
            if (!ownFirst)
                break;
            continue;
        }
        const auto arguments = desktop::execArguments(*exec, path, url);
        if (arguments && startProgram(*arguments))
            return {};
    }
    if (!ownFirst) {
        if (startProgram({"xdg-open", url}))
            return {};
        return "The desktop's opener (xdg-open) could not be started.";
    }
    return "No other program is set to open " + fs::nameOfPath(path) + ".";
}

void showInFolder(const std::string& path)
{
    const std::string folder = fs::folderOfPath(path);
    // The file manager's answer comes later, from the event loop, when the
    // menu's command has long returned: the user is told from here.
    showItemOverBus(fileUrl(path).toString(QUrl::FullyEncoded).toStdString(), [folder] {
        if (!startProgram(
                {"xdg-open", fileUrl(folder).toString(QUrl::FullyEncoded).toStdString()}))
            MessageDlg("No file manager answered, and the desktop's opener (xdg-open) could not be started to "
                       "show the folder.",
                       TMsgDlgType::mtWarning);
    });
}

}  // namespace pixmoor::ui
