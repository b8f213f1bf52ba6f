// FileFollower: tells when the bytes at one path may have changed, however
// an editor saved them: written in place, a new file renamed over the old
// one (the old one kept as a hard link or under a backup name, or gone), a
// symbolic link given a new target or its target rewritten, the folder
// made again, a name in any bytes. It says "may": the reader reads the file
// again and sees. It tells at once, with no wait for the file to keep
// still: a file caught half written reads as broken, and its next change
// is told too.
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

#include "core/files/path_watch.h"

class QSocketNotifier;

class FileFollower : public QObject {
    Q_OBJECT

public:
    // How it learns of changes: from the kernel where the system tells
    // (inotify), or by looking at the path every kPollMs, as it also does
    // where the kernel refuses a watch the path needs.
    enum class Mechanism { Best, Polling };
    static constexpr int kPollMs = 100;

    explicit FileFollower(QObject* parent = nullptr, Mechanism mechanism = Mechanism::Best);
    ~FileFollower() override;

    // Follows `path` (bytes, whole) from now on, in place of any other.
    void follow(const std::string& path);
    // Follows nothing; a change pending is not told.
    void stop();

    const std::string& path() const { return path_; }
    bool following() const { return !path_.empty(); }
    bool polling() const { return !notifier_; }

signals:
    // After each change at the path, or each batch of changes the system
    // tells together.
    void mayHaveChanged();

private:
    void eventsWaiting();
    void look();
    void lookWhereUnwatched();

    pixmoor::fs::PathWatch watch_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer poll_;
    pixmoor::fs::PathState last_;
    std::string path_;
};
