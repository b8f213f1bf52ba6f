// FolderTask: a long job over a folder's files run on a thread of its own,
// so that the windows go on being drawn and taking input. Its progress is
// read from the window's thread, a cancel is done the moment it is asked
// (the job's thread ends after the file it is on, and nothing of it is
// reported), the window's thread never waits for the job's, and the task's
// end, with its window, ends the job.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/images/glyph_scan.h"

class FolderTask : public QObject {
    Q_OBJECT

public:
    // The job: asks keepGoing before each file with the number done,
    // and stops when it answers false. Runs on the task's thread.
    using Job = std::function<void(const pixmoor::KeepGoing& keepGoing)>;

    explicit FolderTask(QObject* parent = nullptr);
    // Cancels the job and waits for its thread, which is then at most one
    // file from its end.
    ~FolderTask() override;

    // Runs job over `total` files; one running already is cancelled first.
    void start(std::size_t total, Job job);
    // Stops the job: nothing more is reported of it.
    void cancel();

    bool running() const { return current_ != nullptr; }
    std::size_t done() const;
    std::size_t total() const { return total_; }
    // Whether a job's thread is still there, running or ending after a
    // cancel.
    bool busy() const { return current_ || !ending_.empty(); }

signals:
    // Now and then while the job runs.
    void progressed(std::size_t done, std::size_t total);
    // The job ran to its end.
    void finished();
    // The job failed: error holds what it threw.
    void failed(std::exception_ptr error);

private:
    struct Run;

    void ended(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> current_;
    std::vector<std::shared_ptr<Run>> ending_;  // cancelled, their threads not yet joined
    std::size_t total_ = 0;
    QTimer tick_;
};

// Called on the job's thread before each file with the number done, when
// set; the tests hold a job at a file with it.
extern std::function<void(std::size_t done)> FolderTaskStep;
