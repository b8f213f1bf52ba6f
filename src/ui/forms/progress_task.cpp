// The progress box of a long task and the thread it runs on.
#include "ui/forms/progress_task.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

bool runWithProgress(QWidget* parent, const QString& title, const QString& label, std::chrono::milliseconds delay,
                     const std::function<void(const KeepGoing& keepGoing)>& task,
                     const std::function<void(std::size_t done)>& step)
{
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            task([&](std::size_t n, std::size_t all) {
                done = n;
                total = all;
                if (step)
                    step(n);
                return !cancelled.load();
            });
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QTimer::singleShot(delay, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        QProgressDialog progress(label, QStringLiteral("Cancel"), 0, 1, parent);
        progress.setWindowTitle(title);
        progress.setAccessibleName(title);
        progress.setAccessibleDescription(label);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
            progress.setMaximum(int(std::max<std::size_t>(total.load(), 1)));
            progress.setValue(int(done.load()));
        });
        tick.start(100);
        progress.show();
        while (!finished && !cancelled)
            loop.exec();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return !cancelled;
}
