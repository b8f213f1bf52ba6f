// FolderCheckWindow: the window of the folder at a glance, one for the
// duplicate glyphs and one for the check. It runs its command over the
// folder the grid shows, with a progress bar and Cancel while it runs, then
// lists what it found in catalogue order, the count at the top: the groups
// of duplicates, or the check's findings. Activating a line goes to its
// glyph's page and selects its cell, as a click would. The results stay
// those of the folder they were made for, and say so once the grid shows
// another. Not modal: the main window goes on taking input beside it. The
// command is a long task (ui/forms/progress_task.h): its Cancel is done at
// once, and the main window's close ends it.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/folder_check.h"
#include "core/images/glyph_twins.h"
#include "ui/forms/progress_task.h"

class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tmaindlg;

class TFolderCheckWindow : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Duplicates, Check };

    TFolderCheckWindow(Tmaindlg* owner, Kind kind);
    ~TFolderCheckWindow() override;

    Kind kind() const { return kind_; }

    // Runs the command over the folder the grid shows now.
    void Run();
    // Stops the command and closes the window.
    void Cancel();
    bool Running() const { return task_.running(); }

    QLabel* Count;            // what was found, or what is being looked at
    QLabel* Place;            // the folder, and whether the grid still shows it
    QProgressBar* Progress;
    QPushButton* CancelButton;
    QTreeWidget* Results;     // a line a group (its glyphs below it) or a finding
    QDialogButtonBox* Buttons;

    ProgressTask& task() { return task_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // What the results are of: the folder (as CurrentDir names it, and the
    // absolute path it is read by), its catalogue and the "# Glyphs" choice
    // when the command started.
    struct Snapshot {
        std::string folder;
        std::string read;
        pixmoor::Catalogue names;
        std::string countText;
    };
    struct Found {
        pixmoor::GlyphGroups groups;
        std::vector<pixmoor::CheckFinding> findings;
    };

    void showFound();
    void goTo(QTreeWidgetItem* item);
    // Whether the grid shows the folder and catalogue the results are of.
    bool gridShowsSnapshot() const;
    // Says whether the grid still shows what the results are of.
    void tellPlace();
    void setCount(const QString& text);

    Tmaindlg* owner_;
    Kind kind_;
    ProgressTask task_;
    std::shared_ptr<const Snapshot> snapshot_;
    std::shared_ptr<Found> found_;
};
