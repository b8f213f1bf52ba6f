// Waiting for widgets to be drawn: the event loop runs until each widget
// asked for has received a paint event, which is when it is really drawn,
// not merely scheduled. The filter sits on the watched widgets alone, so the
// other events of the program do not pass through it.
#pragma once

#include <QObject>

#include <set>
#include <vector>

class QWidget;

namespace bench {

class PaintWatch : public QObject {
public:
    // The widgets the next wait waits for.
    void expect(const std::vector<QWidget*>& widgets);
    // Throws when one is not painted within 20 seconds.
    void wait();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<QObject*> pending_;
    std::set<QObject*> watched_;
};

}  // namespace bench
