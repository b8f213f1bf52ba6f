// The accessible face of TSpeedButton, on Qt's accessibility interfaces.
#include "ui/glyphs/speed_button_accessible.h"

#include "ui/text/shown_text.h"
#include "ui/glyphs/speed_button.h"

namespace {

QAccessibleInterface* speedButtonFactory(const QString&, QObject* object)
{
    if (auto* button = qobject_cast<TSpeedButton*>(object))
        return new SpeedButtonAccessible(button);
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
    if (actionNames().contains(actionName))
        button()->click();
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
