// TSpeedButton: a flat button that draws a bitmap glyph the way a toolbar
// button does (image strips, up/pressed/selected/disabled looks, key-colour
// transparency), optionally a toggle in a group of buttons sharing a parent.
#pragma once

#include <QWidget>
#include <string>

#include "core/bitmap.h"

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
    // the same group under the same parent.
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

signals:
    // The left button was pressed and released inside the enabled button.
    void clicked();

    // Implementation (members, paint and mouse handlers) belongs in speed_button.cpp
    // and the private section added below.
};
