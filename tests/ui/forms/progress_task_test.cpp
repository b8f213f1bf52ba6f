// Long tasks: a work held in one of its steps while its command is
// cancelled every way there is, the command back and the window taking
// input again before the work has moved; a cancelled work told of no more;
// the window manager's close of the main window ending a task and the
// program's loop; and what a work throws, caught on the window's thread.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "support/progress_box.h"
#include "ui/forms/progress_task.h"

// Ends print as words when a test fails.
static void PrintTo(TaskEnd end, std::ostream* out)
{
    *out << (end == TaskEnd::Finished ? "Finished" : end == TaskEnd::Cancelled ? "Cancelled" : "Closed");
}

namespace {

// A work of ten steps that asks before each and is held in step `holdAt`
// until let go (or, at most, for half a minute, so that nothing hangs);
// furthest is the last step it went into. Let go when it goes, so that it
// goes before the task that runs it, which waits for the work's thread.
class HeldWork {
public:
    explicit HeldWork(std::size_t holdAt = 3) : state_(std::make_shared<State>()) { state_->holdAt = holdAt; }
    ~HeldWork() { letGo(); }

    ProgressTask::Work work() const
    {
        return [state = state_](const TaskControl& control) {
            for (std::size_t i = 0; i < kSteps; ++i) {
                if (!control(i, kSteps)) {
                    state->heardStop = true;
                    return;
                }
                state->furthest = i;
                if (i == state->holdAt) {
                    state->held = true;
                    state->released.wait_for(std::chrono::seconds(30));
                    state->held = false;
                }
            }
        };
    }
    void letGo()
    {
        if (!state_->let.exchange(true))
            state_->release.set_value();
    }
    bool held() const { return state_->held; }
    bool heardStop() const { return state_->heardStop; }
    std::size_t furthest() const { return state_->furthest; }

    static constexpr std::size_t kSteps = 10;

private:
    struct State {
        std::size_t holdAt = 0;
        std::atomic<bool> held{false};
        std::atomic<bool> heardStop{false};
        std::atomic<std::size_t> furthest{0};
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> let{false};
    };
    std::shared_ptr<State> state_;
};

// A window with a button that counts its clicks.
struct Window {
    Window()
    {
        widget.resize(200, 100);
        button = new QPushButton(QStringLiteral("Count"), &widget);
        button->setGeometry(10, 10, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    QWidget widget;
    QPushButton* button;
    int clicks = 0;
};

TEST(RunWithProgress, ACancelReturnsAtOnceWhileTheWorkIsStillInItsStep)
{
    struct Case {
        const char* how;
        std::function<void(QProgressDialog* box, QWidget* window)> cancel;
    } cases[] = {
        {"Cancel in the box", [](QProgressDialog* box, QWidget*) {
             QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
         }},
        {"Escape in the box", [](QProgressDialog* box, QWidget*) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Escape on the window", [](QProgressDialog*, QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Window window;
        ProgressTask task(&window.widget);
        HeldWork held;
        QSignalSpy ended(&task, &ProgressTask::ended);
        QSignalSpy finished(&task, &ProgressTask::finished);
        QString title, label;
        int maximum = 0;
        int clicksWhileHeld = -1;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The box shows where the work is: in its fourth step of ten.
            QProgressDialog* box = shownProgressBox();
            if (!box || !held.held() || box->value() != 3)
                return;
            poll.stop();
            title = box->windowTitle();
            label = box->labelText();
            maximum = box->maximum();
            QTest::mouseClick(window.button, Qt::LeftButton);
            clicksWhileHeld = window.clicks;
            c.cancel(box, &window.widget);
        });
        poll.start(10);
        const TaskEnd end = runWithProgress(task, QStringLiteral("Counting"), QStringLiteral("Counting to ten..."),
                                            std::chrono::milliseconds(0), held.work());
        const bool heldWhenReturned = held.held();

        EXPECT_EQ(end, TaskEnd::Cancelled);
        EXPECT_TRUE(heldWhenReturned) << "the command waited for the work";
        EXPECT_EQ(title, "Counting");
        EXPECT_EQ(label, "Counting to ten...");
        EXPECT_EQ(maximum, 10);
        EXPECT_EQ(clicksWhileHeld, 0) << "a click reached the window while the work ran";
        EXPECT_EQ(shownProgressBox(), nullptr);
        QTest::mouseClick(window.button, Qt::LeftButton);
        EXPECT_EQ(window.clicks, 1) << "the window takes no input after the cancel";
        EXPECT_FALSE(task.running());
        EXPECT_TRUE(task.busy()) << "the work's thread is still in its step";

        held.letGo();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !task.busy(); }, 30000)) << "the work's thread never ended";
        EXPECT_TRUE(held.heardStop());
        EXPECT_EQ(held.furthest(), 3u) << "the work went on after the cancel";
        EXPECT_EQ(ended.size(), 1);
        EXPECT_EQ(finished.size(), 0);
    }
}

TEST(ProgressTask, ACancelledRunIsToldOfNoMore)
{
    Window window;
    ProgressTask task(&window.widget);
    HeldWork held;
    QSignalSpy progressed(&task, &ProgressTask::progressed);
    QSignalSpy finished(&task, &ProgressTask::finished);
    QSignalSpy failed(&task, &ProgressTask::failed);
    QSignalSpy cancelled(&task, &ProgressTask::cancelled);
    QSignalSpy ended(&task, &ProgressTask::ended);
    const ProgressTask::Work work = held.work();
    task.start([work](const TaskControl& control) {
        work(control);
        throw std::runtime_error("thrown after the stop");
    });
    // Told on the window's thread where the work is, held in its fourth step.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !progressed.isEmpty() && progressed.last().at(0).value<std::size_t>() == 3; }, 30000));
    EXPECT_EQ(progressed.last().at(1).value<std::size_t>(), 10u);
    EXPECT_EQ(task.done(), 3u);
    EXPECT_TRUE(held.held());
    EXPECT_TRUE(task.running());

    task.cancel();
    EXPECT_FALSE(task.running());
    EXPECT_TRUE(task.busy());
    ASSERT_EQ(cancelled.size(), 1);
    EXPECT_FALSE(cancelled.first().at(0).toBool()) << "cancelled by the window's close";

    held.letGo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !task.busy(); }, 30000));
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(finished.size(), 0);
    EXPECT_EQ(failed.size(), 0) << "what a cancelled work throws is no one's";
}

TEST(ProgressTask, WhatTheWorkThrowsReachesTheWindowsThread)
{
    Window window;
    ProgressTask task(&window.widget);
    std::thread::id workThread;
    const ProgressTask::Work throwing = [&workThread](const TaskControl& control) {
        workThread = std::this_thread::get_id();
        control(0, 1);
        throw std::runtime_error("the disk went");
    };

    // Awaited: thrown from the wait, once the thread has ended.
    std::string caught;
    try {
        runWithProgress(task, QStringLiteral("Failing"), QStringLiteral("Failing..."), std::chrono::milliseconds(0),
                        throwing);
    } catch (const std::runtime_error& error) {
        caught = error.what();
    }
    EXPECT_EQ(caught, "the disk went");
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_FALSE(task.busy());

    // Started: told by failed, on the window's thread.
    caught.clear();
    bool onWindowsThread = false;
    QObject::connect(&task, &ProgressTask::failed, [&](std::exception_ptr error) {
        onWindowsThread = QThread::currentThread() == qApp->thread();
        try {
            std::rethrow_exception(error);
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    task.start(throwing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !task.busy(); }, 30000));
    EXPECT_EQ(caught, "the disk went");
    EXPECT_TRUE(onWindowsThread);
}

TEST(ProgressTask, AFinishedWorkIsReadOnceItsThreadHasEnded)
{
    Window window;
    ProgressTask task(&window.widget);
    std::size_t sum = 0;  // the work's own, read after it
    const TaskEnd end = runWithProgress(task, QStringLiteral("Adding"), QStringLiteral("Adding..."),
                                        std::chrono::hours(1), [&sum](const TaskControl& control) {
                                            for (std::size_t i = 1; i <= 100 && control(i, 100); ++i)
                                                sum += i;
                                        });
    EXPECT_EQ(end, TaskEnd::Finished);
    EXPECT_EQ(sum, 5050u);
    EXPECT_FALSE(task.busy());
    EXPECT_EQ(shownProgressBox(), nullptr) << "a box showed before its delay";
}

// A work that waits in its step until told to stop, as a real one ends its
// step within a tenth of a second.
void waitForTheStop(const TaskControl& control, std::atomic<bool>& in)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    control(0, 1);
    in = true;
    wake.wait(lock, control.stopToken(), [] { return false; });
}

// The window manager's close of the main window while one task is awaited
// under its progress box and another runs beside it: the close reaches the
// main window, both tasks are cancelled, and the program's loop ends.
TEST(ProgressTask, ClosingTheMainWindowEndsRunningTasksAndTheProgramsLoop)
{
    TForm* mainWindow = nullptr;
    TApplication app;
    app.CreateForm(mainWindow);
    std::atomic<bool> awaitedIn{false}, besideIn{false};
    std::optional<TaskEnd> end;
    ProgressTask awaited(mainWindow);
    ProgressTask beside(mainWindow);
    QSignalSpy besideCancelled(&beside, &ProgressTask::cancelled);
    QTimer::singleShot(0, [&] {
        beside.start([&besideIn](const TaskControl& control) { waitForTheStop(control, besideIn); });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!shownProgressBox() || !awaitedIn || !besideIn)
                return;
            poll.stop();
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                mainWindow->windowHandle());
        });
        poll.start(10);
        end = runWithProgress(awaited, QStringLiteral("Waiting"), QStringLiteral("Waiting..."),
                              std::chrono::milliseconds(0),
                              [&awaitedIn](const TaskControl& control) { waitForTheStop(control, awaitedIn); });
    });
    // Ends the tasks and the loop all the same if the close never came
    // through; the wait then ends cancelled.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        awaited.cancel();
        beside.cancel();
        app.Terminate();
    });
    giveUp.start(std::chrono::seconds(30));
    app.Run();

    ASSERT_TRUE(end.has_value()) << "the close never ended the wait for the task";
    EXPECT_EQ(*end, TaskEnd::Closed) << "the close did not reach the main window under the progress box";
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_FALSE(awaited.running());
    EXPECT_FALSE(beside.running());
    ASSERT_EQ(besideCancelled.size(), 1);
    EXPECT_TRUE(besideCancelled.first().at(0).toBool()) << "cancelled, but not by the close";
    // Told to stop, each work's thread ends on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !awaited.busy() && !beside.busy(); }, 30000));
}

}  // namespace
