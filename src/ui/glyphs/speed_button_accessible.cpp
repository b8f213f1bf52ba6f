// The accessible face of TSpeedButton and of the widgets that hold speed
// buttons, on Qt's accessibility interfaces.
#include "ui/glyphs/speed_button_accessible.h"

#include <QFocusFrame>
#include <QMenu>
#include <QMetaObject>

#include "ui/text/shown_text.h"
#include "ui/glyphs/speed_button.h"

namespace {

bool holdsSpeedButtons(const QWidget* widget)
{
    return widget->findChild<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

QAccessibleInterface* speedButtonFactory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<TSpeedButton*>(object))
        return new SpeedButtonAccessible(button);
    // A window keeps the face its own class gives it; its speed buttons, the
    // command bar, are never hidden.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && !widget->isWindow() && holdsSpeedButtons(widget))
        return new SpeedButtonHostAccessible(widget);
    return nullptr;
}

}  // namespace

SpeedButtonAccessible::SpeedButtonAccessible(TSpeedButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

TSpeedButton* SpeedButtonAccessible::button() const
{
    return static_cast<TSpeedButton*>(widget());
}

QAccessible::Role SpeedButtonAccessible::role() const
{
    // Qt's accessibility bridges know no toggle button: a button that can
    // stay down is told as a check box, as Qt tells its own checkable
    // buttons, so that a screen reader says whether it is checked.
    return button()->groupIndex() != 0 ? QAccessible::CheckBox : QAccessible::Button;
}

QString SpeedButtonAccessible::text(QAccessible::Text t) const
{
    // A command button has a name of its own; a glyph cell is known by the
    // file name its hint holds.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return pixmoor::shownText(button()->hint());
    return QAccessibleWidget::text(t);
}

QAccessible::State SpeedButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Only a button of a group can stay down; that is a selection.
    state.checkable = button()->groupIndex() != 0;
    state.checked = button()->down();
    state.pressed = button()->look() == pixmoor::ButtonLook::Pressed;
    return state;
}

QStringList SpeedButtonAccessible::actionNames() const
{
    // Offered exactly when click() would act on it.
    if (!button()->takesMouse())
        return {};
    return {button()->groupIndex() != 0 ? QAccessibleActionInterface::toggleAction()
                                        : QAccessibleActionInterface::pressAction()};
}

void SpeedButtonAccessible::doAction(const QString& actionName)
{
    if (!actionNames().contains(actionName))
        return;
    // The caller waits for this call's answer (a screen reader over the
    // accessibility bus does), and a command may show a modal window, whose
    // loop would keep the answer back until the window closed. So the click
    // comes from the event loop, right after the answer; a button destroyed
    // in between takes its click with it.
    QMetaObject::invokeMethod(button(), &TSpeedButton::click, Qt::QueuedConnection);
}

void SpeedButtonAccessible::placed(TSpeedButton* button)
{
    // Qt makes a widget's interface the first time anything asks for it,
    // with no listener too (showing the widget is enough), and keeps it. One
    // made before the first speed button arrived lists hidden ones: it is
    // let go, and the next question makes the host's.
    QWidget* host = button->parentWidget();
    if (!host || host->isWindow())
        return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(host);
    if (face && !dynamic_cast<SpeedButtonHostAccessible*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

void SpeedButtonAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(speedButtonFactory);
        return true;
    }();
    (void)installed;
}

// Telling builds the button's accessible interface, even with no assistive
// technology listening; a page tells ninety names, so only a listener is told.
void SpeedButtonAccessible::checkedChanged(TSpeedButton* button)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

void SpeedButtonAccessible::nameChanged(TSpeedButton* button)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(button, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

SpeedButtonHostAccessible::SpeedButtonHostAccessible(QWidget* host)
    : QAccessibleWidget(host, QAccessible::Grouping)
{
}

QList<QWidget*> SpeedButtonHostAccessible::offered() const
{
    // Qt's own choice of children (no windows, focus frames, menus or rubber
    // bands), less the hidden speed buttons.
    QList<QWidget*> widgets;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QFocusFrame*>(child) || qobject_cast<QMenu*>(child)
            || child->objectName() == QLatin1String("qt_rubberband"))
            continue;
        if (qobject_cast<TSpeedButton*>(child) && child->isHidden())
            continue;
        widgets.append(child);
    }
    return widgets;
}

int SpeedButtonHostAccessible::childCount() const
{
    return int(offered().size());
}

QAccessibleInterface* SpeedButtonHostAccessible::child(int index) const
{
    const QList<QWidget*> widgets = offered();
    if (index < 0 || index >= widgets.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(widgets[index]);
}

int SpeedButtonHostAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    return int(offered().indexOf(qobject_cast<QWidget*>(child->object())));
}
