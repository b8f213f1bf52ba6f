// FolderTask: the job's thread, its progress and its end.
#include "app/folder_check/FolderTask.h"

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <thread>

std::function<void(std::size_t done)> FolderTaskStep;

namespace {

// How often the progress is read: often enough for a bar that moves, far
// within the tenth of a second a cancel is answered in anyway.
constexpr int kTickMs = 50;

}  // namespace

struct FolderTask::Run {
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> done{0};
    std::exception_ptr failure;  // written by the thread before it ends
    std::thread thread;
};

FolderTask::FolderTask(QObject* parent) : QObject(parent)
{
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        if (current_)
            emit progressed(done(), total_);
    });
}

FolderTask::~FolderTask()
{
    cancel();
    for (const std::shared_ptr<Run>& run : ending_)
        if (run->thread.joinable())
            run->thread.join();
}

std::size_t FolderTask::done() const
{
    return current_ ? current_->done.load() : 0;
}

void FolderTask::start(std::size_t total, Job job)
{
    cancel();
    auto run = std::make_shared<Run>();
    current_ = run;
    total_ = total;
    // The thread keeps its run; it tells the task it has ended through the
    // task's event queue, which the task's end empties.
    run->thread = std::thread([this, run, job = std::move(job)] {
        try {
            job([&run](std::size_t done) {
                run->done = done;
                if (FolderTaskStep)
                    FolderTaskStep(done);
                return !run->cancelled.load();
            });
        } catch (...) {
            run->failure = std::current_exception();
        }
        QMetaObject::invokeMethod(this, [this, run] { ended(run); }, Qt::QueuedConnection);
    });
    tick_.start();
    emit progressed(0, total_);
}

void FolderTask::cancel()
{
    if (!current_)
        return;
    current_->cancelled = true;
    ending_.push_back(std::move(current_));
    current_.reset();
    tick_.stop();
}

void FolderTask::ended(const std::shared_ptr<Run>& run)
{
    // The thread has done its work and is on its way out: the join waits
    // for no file.
    if (run->thread.joinable())
        run->thread.join();
    ending_.erase(std::remove(ending_.begin(), ending_.end(), run), ending_.end());
    if (run != current_)
        return;
    current_.reset();
    tick_.stop();
    if (run->failure)
        emit failed(run->failure);
    else
        emit finished();
}
