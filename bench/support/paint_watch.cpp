/*
 * Keeps a set of widgets still owed a paint, which the event filter shrinks while wait() pumps the
 * event loop until it is empty.
 */
#include "paint_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <stdexcept>
#include <string>

namespace bench {

void PaintWatch::expect(const std::vector<QWidget*>& widgets)
{
    // Replaces whatever an earlier call left pending.
    pending_ = {widgets.begin(), widgets.end()};
    // The filter goes on once per widget, however often it is expected.
    for (QWidget* widget : widgets)
        if (watched_.insert(widget).second)
            widget->installEventFilter(this);
}

void PaintWatch::wait()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Without WaitForMoreEvents each pass returns when the queue is empty, so the deadline is
    // checked even if no paint comes.
    while (!pending_.empty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(std::to_string(pending_.size()) + " widgets were never painted");
    }
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        pending_.erase(watched);
    // False passes the event on, so the widget still paints itself.
    return false;
}

}  // namespace bench
