// What assistive technology (screen readers and the like) learns of a
// TSpeedButton: a button named by its accessible name or else by its hint,
// the glyph's file name, and checked while it is down, so that a glyph can
// be found by name and selected without seeing the grid.
#pragma once

#include <QAccessibleWidget>

class TSpeedButton;

class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes Qt's accessibility ask this class about every TSpeedButton; once
    // is enough, later calls do nothing.
    static void install();
    // Tell assistive technology that the button went down or up, or that
    // its name changed.
    static void checkedChanged(TSpeedButton* button);
    static void nameChanged(TSpeedButton* button);

private:
    TSpeedButton* button() const;
};
