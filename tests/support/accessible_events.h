// Stands in for assistive technology in a test: the platform's
// accessibility made active, as a screen reader makes it, and the events Qt
// sends recorded. Needs Qt's platform interface (Debian's
// qt6-base-private-dev), which the ui and app tests link.
#pragma once

#include <QAccessible>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QtGui/private/qguiapplication_p.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// For one test: every event recorded as "<accessible name> checked" (or
// "other" for another change of state) and "<accessible name> name".
class AccessibleEvents {
public:
    AccessibleEvents()
    {
        platform()->setActive(true);
        recorded().clear();
        QAccessible::installUpdateHandler(&record);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(nullptr);
        platform()->setActive(false);
    }
    std::vector<std::string> take() { return std::exchange(recorded(), {}); }
    // Whether a change of some object's name to `name` was recorded; the
    // events stay.
    bool heardName(const std::string& name) const
    {
        return std::find(recorded().begin(), recorded().end(), name + " name") != recorded().end();
    }
    // Every event recorded, for a failing test's message.
    std::string all() const
    {
        std::string line;
        for (const std::string& event : recorded())
            line += (line.empty() ? "" : " | ") + event;
        return line;
    }

private:
    static QPlatformAccessibility* platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static std::vector<std::string>& recorded()
    {
        static std::vector<std::string> events;
        return events;
    }
    static void record(QAccessibleEvent* event)
    {
        if (!event->accessibleInterface())
            return;
        const QString who = event->accessibleInterface()->text(QAccessible::Name);
        if (event->type() == QAccessible::StateChanged) {
            const auto* change = static_cast<QAccessibleStateChangeEvent*>(event);
            recorded().push_back(who.toStdString() + (change->changedStates().checked ? " checked" : " other"));
        } else if (event->type() == QAccessible::NameChanged) {
            recorded().push_back(who.toStdString() + " name");
        }
    }
};
