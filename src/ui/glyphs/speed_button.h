// TSpeedButton: a flat button that draws a bitmap glyph the way a toolbar
// button does (image strips, up/pressed/selected/disabled looks, key-colour
// transparency), optionally a toggle in a group of buttons sharing a parent.
#pragma once

#include <QWidget>
#include <string>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"

class TSpeedButton : public QWidget {
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    const pixmoor::Bitmap& glyph() const;
    void setGlyph(pixmoor::Bitmap glyph);

    // How many images stand side by side in the glyph. Values above 4 are
    // taken as 4; values below 1 leave the count as it was.
    int numGlyphs() const;
    void setNumGlyphs(int count);

    // Selected (toggled down). Setting it true raises the other buttons of
    // the same group under the same parent. A plain push button (group
    // index 0) never stays down.
    bool down() const;
    void setDown(bool down);

    // 0: a plain push button. Otherwise buttons with the same index under the
    // same parent form a group in which at most one is down.
    int groupIndex() const;
    void setGroupIndex(int index);

    bool allowAllUp() const;
    void setAllowAllUp(bool allow);

    bool flat() const;
    void setFlat(bool flat);

    // Tooltip text as a byte string; shown only while showHint() is true.
    const std::string& hint() const;
    void setHint(const std::string& hint);
    bool showHint() const;
    void setShowHint(bool show);

    // What a left click inside the enabled, shown button does: a button of
    // a group goes down (or up, where all may be up), then clicked() fires.
    // Assistive technology presses the button this way.
    void click();

signals:
    // The left button was pressed and released inside the enabled button,
    // or assistive technology pressed it (see click()).
    void clicked();

public:
    // Whether a press reaches the button at all: enabled and not hidden.
    bool takesMouse() const;
    // The look the button shows now.
    pixmoor::ButtonLook look() const;
    // The mouse pointer is over the button, as far as its frame is concerned.
    bool hot() const;
    // What the next paint puts on the screen, in the button's coordinates.
    pixmoor::CellPicture picture() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void raiseOthersInGroup();
    void stopTracking();

    pixmoor::Bitmap glyph_;
    int numGlyphs_ = 1;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
    std::string hint_;
    bool showHint_ = false;
    bool hot_ = false;        // between enter and leave
    bool tracking_ = false;   // the left button went down here and is held
    bool inside_ = false;     // while tracking: the pointer is inside
};
