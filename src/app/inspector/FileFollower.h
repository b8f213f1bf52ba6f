// FileFollower: tells when the bytes at one path may have changed, however
// they changed: written in place, replaced by a rename, deleted, or made
// again. It says "may": the reader reads the file again and sees.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <string>

class FileFollower : public QObject {
    Q_OBJECT

public:
    // How long the path must keep still after a change before it is told:
    // an editor's save is often several writes.
    static constexpr int kSettleMs = 20;

    explicit FileFollower(QObject* parent = nullptr);

    // Follows `path` (bytes, whole) from now on, in place of any other.
    void follow(const std::string& path);
    // Follows nothing; a change pending is not told.
    void stop();

    const std::string& path() const { return path_; }
    bool following() const { return !path_.empty(); }

signals:
    // Once after each change, or burst of changes, at the path.
    void mayHaveChanged();

private:
    void changed();
    void watch();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::string path_;
};
