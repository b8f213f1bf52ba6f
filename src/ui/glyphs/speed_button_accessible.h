// What assistive technology (screen readers and the like) learns of a
// TSpeedButton: a push button named by its accessible name or else by its
// hint, the glyph's file name; a button of a group is a toggle, checked while
// it is down, so that a glyph can be found by name and selected without
// seeing the grid. A widget that holds speed buttons lists only the shown
// ones: a short page's empty cells are not there to be found.
#pragma once

#include <QAccessibleWidget>

class TSpeedButton;

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    // Presses the button from the event loop, once the caller has had its
    // answer (see the .cpp).
    void doAction(const QString& actionName) override;

    // Makes Qt's accessibility ask this class about every TSpeedButton and
    // the widgets that hold them; once is enough, later calls do nothing.
    static void install();
    // The button was made in or moved to its parent (see the .cpp).
    static void placed(TSpeedButton* button);
    // Tell assistive technology that the button went down or up, or that
    // its name changed.
    static void checkedChanged(TSpeedButton* button);
    static void nameChanged(TSpeedButton* button);

private:
    TSpeedButton* button() const;
};

// The widget inside a window that holds speed buttons (the grid's panel):
// its children as Qt lists them, less the speed buttons that are hidden.
class SpeedButtonHostAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonHostAccessible(QWidget* host);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> offered() const;
};
