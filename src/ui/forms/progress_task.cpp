// Long tasks: their threads, what they tell, their cancel, and a command's
// wait for one with its progress box.
#include "ui/forms/progress_task.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMetaObject>
#include <QProgressDialog>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <climits>
#include <optional>
#include <thread>
#include <utility>

std::function<void(std::size_t done)> TaskStep;

struct TaskControl::Run {
    std::stop_source stop;
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
    std::exception_ptr failure;  // written by the thread before it tells its end
    std::thread thread;
};

bool TaskControl::operator()(std::size_t done, std::size_t total) const
{
    run_->done = done;
    run_->total = total;
    if (TaskStep)
        TaskStep(done);
    return !run_->stop.stop_requested();
}

std::stop_token TaskControl::stopToken() const
{
    return run_->stop.get_token();
}

namespace {

// How often the progress is read: often enough for a bar that moves, well
// within the tenth of a second a cancel is answered in anyway.
constexpr int kTickMs = 50;

}  // namespace

ProgressTask::ProgressTask(QWidget* window, QObject* parent) : QObject(parent), window_(window)
{
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        const std::size_t done = this->done();
        const std::size_t total = this->total();
        if (done == toldDone_ && total == toldTotal_)
            return;
        toldDone_ = done;
        toldTotal_ = total;
        emit progressed(done, total);
    });
    if (window_)
        window_->installEventFilter(this);
}

ProgressTask::~ProgressTask()
{
    if (current_) {
        current_->stop.request_stop();
        ending_.push_back(std::move(current_));
    }
    for (const std::shared_ptr<TaskControl::Run>& run : ending_)
        if (run->thread.joinable())
            run->thread.join();
}

std::size_t ProgressTask::done() const
{
    return current_ ? current_->done.load() : 0;
}

std::size_t ProgressTask::total() const
{
    return current_ ? current_->total.load() : 0;
}

void ProgressTask::start(Work work)
{
    cancel();
    auto run = std::make_shared<TaskControl::Run>();
    current_ = run;
    toldDone_ = 0;
    toldTotal_ = 0;
    // The thread keeps its run; it tells the task it has ended through the
    // task's event queue, which the task's end empties.
    run->thread = std::thread([this, run, work = std::move(work)] {
        try {
            work(TaskControl(run));
        } catch (...) {
            run->failure = std::current_exception();
        }
        QMetaObject::invokeMethod(this, [this, run] { joined(run); }, Qt::QueuedConnection);
    });
    tick_.start();
}

void ProgressTask::cancel()
{
    stop(false);
}

void ProgressTask::stop(bool byClose)
{
    if (!current_)
        return;
    current_->stop.request_stop();
    ending_.push_back(std::move(current_));
    current_.reset();
    tick_.stop();
    emit cancelled(byClose);
}

void ProgressTask::joined(const std::shared_ptr<TaskControl::Run>& run)
{
    // The thread has done its work and is on its way out: the join waits
    // for no step of it.
    if (run->thread.joinable())
        run->thread.join();
    ending_.erase(std::remove(ending_.begin(), ending_.end(), run), ending_.end());
    if (run == current_) {
        current_.reset();
        tick_.stop();
        if (run->failure)
            emit failed(run->failure);
        else
            emit finished();
    }
    emit ended();
}

bool ProgressTask::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the window handles its close, so that the work is told
    // to stop before the program's loop ends.
    if (watched == window_ && event->type() == QEvent::Close)
        stop(true);
    return QObject::eventFilter(watched, event);
}

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Input goes nowhere while a command waits for its task, as under a modal
// box, but to the progress box; Escape cancels. A close of the main window
// is no input and reaches it, which a modal box would keep from it.
class InputHold : public QObject {
public:
    explicit InputHold(std::function<void()> cancel) : cancel_(std::move(cancel)) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

    QPointer<QWidget> box;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInput(event->type()))
            return false;
        if (box) {
            if (watched == box->windowHandle())
                return false;
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && (widget == box || box->isAncestorOf(widget)))
                return false;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel_();
            return true;
        }
        // Taken, so that no shortcut acts on the key either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    std::function<void()> cancel_;
};

int barValue(std::size_t n)
{
    return int(std::min<std::size_t>(n, INT_MAX));
}

}  // namespace

TaskEnd runWithProgress(ProgressTask& task, const QString& title, const QString& label,
                        std::chrono::milliseconds delay, ProgressTask::Work work)
{
    std::optional<TaskEnd> end;
    std::exception_ptr failure;
    QEventLoop loop;
    QPointer<QProgressDialog> box;
    InputHold hold([&task] { task.cancel(); });
    QTimer showBox;
    showBox.setSingleShot(true);

    // Gone first, with every connection that reaches the locals above.
    QObject context;
    const auto over = [&](TaskEnd how) {
        if (!end) {
            end = how;
            loop.quit();
        }
    };
    // Started before the connections: a run it cancels is not this one.
    task.start(std::move(work));
    QObject::connect(&task, &ProgressTask::finished, &context, [&] { over(TaskEnd::Finished); });
    QObject::connect(&task, &ProgressTask::failed, &context, [&](std::exception_ptr error) {
        failure = error;
        over(TaskEnd::Finished);
    });
    QObject::connect(&task, &ProgressTask::cancelled, &context,
                     [&](bool byClose) { over(byClose ? TaskEnd::Closed : TaskEnd::Cancelled); });
    QObject::connect(&task, &ProgressTask::progressed, &context, [&](std::size_t done, std::size_t total) {
        if (box) {
            box->setMaximum(barValue(std::max<std::size_t>(total, 1)));
            box->setValue(barValue(done));
        }
    });
    QObject::connect(&showBox, &QTimer::timeout, &context, [&] {
        auto* progress = new QProgressDialog(label, QStringLiteral("Cancel"), 0,
                                             barValue(std::max<std::size_t>(task.total(), 1)), task.window());
        progress->setWindowTitle(title);
        progress->setAccessibleName(title);
        progress->setAccessibleDescription(label);
        progress->setWindowModality(Qt::NonModal);
        progress->setMinimumDuration(0);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->setValue(barValue(task.done()));
        QObject::connect(progress, &QProgressDialog::canceled, &context, [&task] { task.cancel(); });
        box = progress;
        hold.box = progress;
        progress->show();
    });
    showBox.start(delay);

    if (!end)
        loop.exec();
    delete box.data();
    if (failure)
        std::rethrow_exception(failure);
    return *end;
}
