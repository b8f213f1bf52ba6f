// Long tasks off the window's thread, the one way every command runs one.
//
// A ProgressTask runs its work on a thread of its own and tells, on the
// window's thread, how far the work is, that it finished, or what it threw.
// Its cancel is done the moment it is asked: nothing more of that run is
// told, the work hears it at its next question, and the window's thread
// never waits for the work's thread, which is joined once it has ended (or,
// at the latest, when the task goes). The close of the task's window (the
// main window: the program ends with it) cancels it the same way.
//
// runWithProgress waits for a task as a command does: the windows go on
// being drawn but take no input except Escape, which cancels; past a short
// delay a progress box with Cancel shows, not modal, so that a window
// manager's close still reaches the main window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

// What a task's work is handed on its thread.
class TaskControl {
public:
    struct Run;
    explicit TaskControl(std::shared_ptr<Run> run) : run_(std::move(run)) {}

    // Tells the work done and all the work; false once the task is
    // cancelled. The work asks before each step of its own.
    bool operator()(std::size_t done, std::size_t total) const;
    // Stopped at the cancel, for work that checks a token itself.
    std::stop_token stopToken() const;

private:
    std::shared_ptr<Run> run_;
};

class ProgressTask : public QObject {
    Q_OBJECT

public:
    using Work = std::function<void(const TaskControl& control)>;

    // A task that `window`'s close cancels.
    explicit ProgressTask(QWidget* window, QObject* parent = nullptr);
    // Cancels, and waits for every thread of the task: a cancelled one is
    // at most one step from its end.
    ~ProgressTask() override;

    // Runs work on a thread of its own; a run still going is cancelled
    // first.
    void start(Work work);
    // Cancels the run going: nothing more is told of it.
    void cancel();

    bool running() const { return current_ != nullptr; }
    // Whether a thread of the task is still there, running or ending
    // after a cancel.
    bool busy() const { return current_ || !ending_.empty(); }
    // What the running work told last.
    std::size_t done() const;
    std::size_t total() const;
    QWidget* window() const { return window_; }

signals:
    // Now and then while the work runs, when it has told more.
    void progressed(std::size_t done, std::size_t total);
    // The work ran to its end; what it made may be read now.
    void finished();
    // The work threw `error`.
    void failed(std::exception_ptr error);
    // The run going was cancelled: by cancel(), or by the close of the
    // task's window when byClose.
    void cancelled(bool byClose);
    // A thread of the task has ended and is joined, after finished or
    // failed for a run that was not cancelled.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop(bool byClose);
    void joined(const std::shared_ptr<TaskControl::Run>& run);

    QPointer<QWidget> window_;
    std::shared_ptr<TaskControl::Run> current_;
    std::vector<std::shared_ptr<TaskControl::Run>> ending_;  // cancelled, their threads not yet joined
    std::size_t toldDone_ = 0;
    std::size_t toldTotal_ = 0;
    QTimer tick_;
};

enum class TaskEnd {
    Finished,
    Cancelled,  // by Cancel or Escape
    Closed      // by the close of the task's window
};

// Runs work on task and returns when it has finished, is cancelled or the
// task's window closes. Meanwhile input goes nowhere but to the progress
// box, Escape cancels, and after `delay` the box, titled `title` (its name
// for screen readers too), shows `label` and the progress, over the task's
// window. What the work throws is thrown here, on the window's thread.
// Cancelled or closed, this returns at once; the work's thread ends on its
// own, and what the work shares with it may be read once the task has told
// ended() and is no longer busy().
TaskEnd runWithProgress(ProgressTask& task, const QString& title, const QString& label,
                        std::chrono::milliseconds delay, ProgressTask::Work work);

// Called on a task's thread at each question of its work, before it is
// answered, with the work done, when set: tests hold a task there.
extern std::function<void(std::size_t done)> TaskStep;
