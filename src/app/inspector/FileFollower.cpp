// FileFollower: the core's path watch on the event loop. The kernel's
// events wake a socket notifier; where the system has none to give, a timer
// compares what stat tells of the path, link by link.
#include "app/inspector/FileFollower.h"

#include <QSocketNotifier>

FileFollower::FileFollower(QObject* parent, Mechanism mechanism) : QObject(parent)
{
    if (mechanism == Mechanism::Best && watch_.available()) {
        notifier_ = new QSocketNotifier(watch_.descriptor(), QSocketNotifier::Read, this);
        notifier_->setEnabled(false);
        connect(notifier_, &QSocketNotifier::activated, this, &FileFollower::eventsWaiting);
    }
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &FileFollower::look);
}

FileFollower::~FileFollower()
{
    // Off the event loop before the watch's descriptor is closed.
    delete notifier_;
}

void FileFollower::follow(const std::string& path)
{
    path_ = path;
    if (notifier_) {
        watch_.watch(path_);
        notifier_->setEnabled(true);
    }
    last_ = pixmoor::fs::pathState(path_);
    lookWhereUnwatched();
}

void FileFollower::lookWhereUnwatched()
{
    // Where the kernel watches all the path needs, it tells; where it
    // refused a watch, looking stands in beside it.
    const bool look = following() && (!notifier_ || !watch_.complete());
    if (look && !poll_.isActive())
        poll_.start();
    else if (!look)
        poll_.stop();
}

void FileFollower::stop()
{
    path_.clear();
    poll_.stop();
    if (notifier_) {
        watch_.clear();
        // What is still queued is read and dropped now, not told later.
        watch_.takeEvents();
        notifier_->setEnabled(false);
    }
}

void FileFollower::eventsWaiting()
{
    if (watch_.takeEvents() && following()) {
        lookWhereUnwatched();
        if (poll_.isActive())
            last_ = pixmoor::fs::pathState(path_);
        emit mayHaveChanged();
    }
}

void FileFollower::look()
{
    if (!following())
        return;
    pixmoor::fs::PathState now = pixmoor::fs::pathState(path_);
    if (now == last_)
        return;
    last_ = std::move(now);
    emit mayHaveChanged();
}
