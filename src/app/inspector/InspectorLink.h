// InspectorLink: what ties the inspector to the main window's grid. The
// cells' menu opens the inspector through it; it then keeps the inspector
// showing what the grid shows (a cell selected with the left button, the
// "# Glyphs" choice, the look the grid draws the glyph in) by watching the
// grid's own signals, so that the main window knows nothing of it.
#pragma once

#include <QObject>
#include <QPointer>

#include <string>

#include "app/inspector/Inspector.h"

class Tmaindlg;

class InspectorLink : public QObject {
    Q_OBJECT

public:
    // The link of `window`, made when first asked for; a child of it.
    static InspectorLink& of(Tmaindlg& window);

    // Shows cell `cell`'s glyph (1 to 90) in the inspector, made when first
    // asked for, and brings it to the
    // front; nothing for a cell that is not shown. It is a window of its
    // own, which the link ends with the main window.
    void inspectCell(int cell);

    ~InspectorLink() override;

    // The inspector, or null until it is first opened (or after it was
    // deleted).
    TInspector* inspector() const { return inspector_; }

private:
    explicit InspectorLink(Tmaindlg& window);

    void observe();
    void showCell(int cell);
    void followGrid();

    Tmaindlg& window_;
    QPointer<TInspector> inspector_;
    // The cell last shown, and where: the grid's look is followed only
    // while the cell still shows that file.
    struct Inspected {
        int cell = 0;
        int page = 0;
        std::string dir;
        std::string name;
    } inspected_;
};

// InspectorLink::of(window).inspectCell(cell).
void InspectCell(Tmaindlg& window, int cell);
// InspectorLink::of(window).inspector().
TInspector* InspectorOf(Tmaindlg& window);
