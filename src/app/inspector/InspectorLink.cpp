// InspectorLink: the inspector made, shown and kept in step with the grid.
#include "app/inspector/InspectorLink.h"

#include <QComboBox>

#include "app/folder_chooser/Unit2.h"
#include "app/inspector/Inspector.h"
#include "app/main_window/Unit1.h"
#include "ui/forms/application.h"
#include "ui/glyphs/glyph_image.h"

InspectorLink& InspectorLink::of(Tmaindlg& window)
{
    auto* link = window.findChild<InspectorLink*>(QString(), Qt::FindDirectChildrenOnly);
    if (!link)
        link = new InspectorLink(window);
    return *link;
}

InspectorLink::InspectorLink(Tmaindlg& window) : QObject(&window), window_(window) {}

InspectorLink::~InspectorLink()
{
    delete inspector_;
}

void InspectorLink::inspectCell(int cell)
{
    if (cell < 1 || cell > kGlyphsPerPage || window_.GlyphButtons[std::size_t(cell - 1)]->isHidden())
        return;
    if (!inspector_) {
        // A window of its own, not a child of the main window; the link,
        // which the main window owns, ends it.
        inspector_ = new TInspector;
        inspector_->setSettingsFile(window_.SettingsFile);
        inspector_->setOwner(&window_, [w = &window_] {
            QRect cells;
            for (const TSpeedButton* cell : w->GlyphButtons)
                cells |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
            return cells;
        });
        Tmaindlg* w = &window_;
        inspector_->ImageCountRule = [w](const std::string& choice, int height, int width) {
            return w->GlyphImageCount(choice, height, width);
        };
        observe();
    }
    showCell(cell);
    inspector_->setWindowState(inspector_->windowState() & ~Qt::WindowMinimized);
    inspector_->show();
    inspector_->raise();
    inspector_->activateWindow();
}

void InspectorLink::showCell(int cell)
{
    TSpeedButton* shown = window_.GlyphButtons[std::size_t(cell - 1)];
    const std::string& hint = shown->hint();
    inspected_ = {cell, window_.CurrentPage, CurrentDir, hint};
    inspector_->setButtonColors(buttonColors(shown->palette()));
    // Absolute: the working folder an empty CurrentDir stands for moves
    // with the folder chooser, and the inspector keeps following the file.
    inspector_->inspect(window_.CellFullPath(cell), hint, window_.ComboBox2->Text(), shown->numGlyphs());
    followGrid();
}

void InspectorLink::followGrid()
{
    if (!inspector_)
        return;
    const Inspected& at = inspected_;
    const TSpeedButton* shown = at.cell >= 1 ? window_.GlyphButtons[std::size_t(at.cell - 1)] : nullptr;
    if (shown && !shown->isHidden() && at.page == window_.CurrentPage && at.dir == CurrentDir &&
        shown->hint() == at.name)
        inspector_->setGridLook(shown->look());
    else
        inspector_->setGridLook(std::nullopt);
}

void InspectorLink::observe()
{
    // Connected after the window's own handlers, so each runs once they are
    // done and sees what they left; gone with the inspector.
    TInspector* inspector = inspector_;
    for (int i = 1; i <= kGlyphsPerPage; ++i) {
        TSpeedButton* cell = window_.GlyphButtons[std::size_t(i - 1)];
        connect(cell, &TSpeedButton::clicked, inspector, [this, i, cell] {
            runHandler([&] {
                if (inspector_->isVisible() && cell->down())
                    showCell(i);
                else
                    followGrid();
            });
        });
    }
    connect(window_.ComboBox2, &QComboBox::activated, inspector, [this] {
        runHandler([&] {
            inspector_->setCountChoice(window_.ComboBox2->Text());
            followGrid();
        });
    });
    for (TSpeedButton* command : {window_.SpeedButton1, window_.SpeedButton2, window_.SpeedButton3,
                                  window_.SpeedButton4, window_.SpeedButton6, window_.SpeedButton7})
        connect(command, &TSpeedButton::clicked, inspector, [this] { runHandler([&] { followGrid(); }); });
}

void InspectCell(Tmaindlg& window, int cell)
{
    InspectorLink::of(window).inspectCell(cell);
}

TInspector* InspectorOf(Tmaindlg& window)
{
    return InspectorLink::of(window).inspector();
}
