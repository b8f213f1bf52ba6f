// FileFollower: the file and its folder watched together. A file replaced
// by a rename is a new file that a watch on the old one never sees: the
// folder's change says a name in it came or went, and the path is watched
// again, as whatever file it names now.
#include "app/inspector/FileFollower.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

// A path as Qt names files, or empty where Qt's text cannot carry its bytes
// back to the same file.
QString qtPath(const std::string& bytes)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(bytes));
    return QFile::encodeName(path).toStdString() == bytes ? path : QString();
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileFollower::FileFollower(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // Watched again as the path stands now, which the reader then reads.
        watch();
        emit mayHaveChanged();
    });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileFollower::changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileFollower::changed);
}

void FileFollower::follow(const std::string& path)
{
    path_ = path;
    watch();
}

void FileFollower::stop()
{
    path_.clear();
    settle_.stop();
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
}

void FileFollower::changed()
{
    if (!following())
        return;
    watch();
    settle_.start();
}

void FileFollower::watch()
{
    const QString file = qtPath(path_);
    const QString folder = qtPath(folderOf(path_));
    std::error_code error;
    const bool there = std::filesystem::exists(std::filesystem::path(path_), error);
    for (const QString& watched : watcher_.files())
        if (watched != file || !there)
            watcher_.removePath(watched);
    for (const QString& watched : watcher_.directories())
        if (watched != folder)
            watcher_.removePath(watched);
    if (there && !file.isEmpty() && !watcher_.files().contains(file))
        watcher_.addPath(file);
    if (!folder.isEmpty() && !watcher_.directories().contains(folder) &&
        std::filesystem::is_directory(std::filesystem::path(folderOf(path_)), error))
        watcher_.addPath(folder);
}
