// FolderCheckWindow: the duplicates or the check of the grid's folder, run
// off the window's thread and listed for going to each glyph.
#include "app/folder_check/FolderCheckWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/folder_chooser/Unit2.h"
#include "app/main_window/Unit1.h"
#include "core/files/folders.h"
#include "core/images/image_count.h"
#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

namespace {

// Where a line keeps its catalogue entry, counted from 0, for goTo to read back.
constexpr int kEntryRole = Qt::UserRole;

// Only 1 takes the singular: 0 gives "0 glyphs", 1 gives "1 glyph".
QString counted(std::size_t n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

}  // namespace

// Builds and connects the controls but starts nothing. Until the first Run there is no snapshot,
// and what can be reached before then has to check for that.
TFolderCheckWindow::TFolderCheckWindow(Tmaindlg* owner, Kind kind)
    : QDialog(owner), owner_(owner), kind_(kind), task_(owner, this)
{
    const bool duplicates = kind == Kind::Duplicates;
    const QString title = duplicates ? QStringLiteral("Find Duplicates") : QStringLiteral("Check Folder");
    setWindowTitle(title);
    setAccessibleName(title);
    setAccessibleDescription(duplicates
                                 ? QStringLiteral("The glyphs of the folder that a button shows alike in every look")
                                 : QStringLiteral("What a button would show wrong of the folder's glyphs, file by file"));

    Count = new QLabel(this);
    Count->setWordWrap(true);
    Place = new QLabel(this);
    Place->setWordWrap(true);
    // Plain, so that a folder name holding something like <b> is shown as written and not taken
    // for markup.
    Place->setTextFormat(Qt::PlainText);
    Progress = new QProgressBar(this);
    Progress->setAccessibleName(QStringLiteral("Progress"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed elsewhere
    // could then press Cancel.
    CancelButton->setAutoDefault(false);
    Results = new QTreeWidget(this);
    Results->setColumnCount(1);
    Results->setHeaderHidden(true);
    // Only groups have lines below them, so the findings need no marks for opening and closing.
    Results->setRootIsDecorated(duplicates);
    Results->setUniformRowHeights(true);
    Results->setAccessibleName(duplicates ? QStringLiteral("Duplicate glyphs") : QStringLiteral("Findings"));
    // The column grows to its longest line and is not stretched to the window, so a long line can
    // be scrolled to its end.
    Results->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Results->header()->setStretchLastSection(false);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* running = new QHBoxLayout;
    running->addWidget(Progress, 1);
    running->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Count);
    layout->addWidget(Place);
    layout->addLayout(running);
    layout->addWidget(Results, 1);
    layout->addWidget(Buttons);
    resize(560, 380);

    connect(CancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(Buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    connect(Results, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        runHandler([&] { goTo(item); });
    });
    connect(&task_, &ProgressTask::progressed, this, [this](std::size_t done, std::size_t total) {
        Progress->setRange(0, int(total));
        Progress->setValue(int(done));
    });
    connect(&task_, &ProgressTask::finished, this, [this] { runHandler([this] { showFound(); }); });
    // The error is rethrown inside runHandler, so it is dealt with as one thrown by a handler of
    // this window would be. The window is closed first.
    connect(&task_, &ProgressTask::failed, this, [this](std::exception_ptr error) {
        close();
        runHandler([&] { std::rethrow_exception(error); });
    });
    // The grid shows another folder, or cuts its glyphs otherwise, only
    // after these: the results say so then. Gone with the window.
    connect(owner_->SpeedButton6, &TSpeedButton::clicked, this, [this] { tellPlace(); });
    // This signal comes from the user's own choice, not from a change made by code; such a change
    // is noticed when this window is next activated, in event().
    connect(owner_->ComboBox2, &QComboBox::activated, this, [this] { tellPlace(); });
    // Closing the main window ends the command at once, not when the
    // windows are destroyed, and this window with it.
    connect(&task_, &ProgressTask::cancelled, this, [this](bool byClose) {
        // Other cancels come from this window's own ways of closing, which hide it themselves.
        if (byClose)
            hide();
    });
}

TFolderCheckWindow::~TFolderCheckWindow() = default;

// Each run has its own Snapshot and Found, shared with the job. A job that is still ending after a
// cancel therefore writes to its own Found and cannot mix its results into those of a later run.
void TFolderCheckWindow::Run()
{
    // A copy: the command reads it on its own thread. The folder is read by
    // its absolute path, since the folder chooser moves the working folder
    // an empty or relative CurrentDir is taken from.
    auto snapshot = std::make_shared<Snapshot>(Snapshot{CurrentDir, {}, owner_->GlyphNames, owner_->ComboBox2->Text()});
    // Only this path is made absolute. The folder field keeps CurrentDir as it is spelled, because
    // gridShowsSnapshot compares the two as text.
    snapshot->read = pixmoor::fs::absolutePath(CurrentDir);
    auto found = std::make_shared<Found>();
    snapshot_ = snapshot;
    found_ = found;

    Results->clear();
    // Lines of an earlier run are gone and the list takes no input until showFound enables it
    // again.
    Results->setEnabled(false);
    // With no glyphs the range is 0 to 0, which Qt draws as a busy bar.
    Progress->setRange(0, int(snapshot->names.size()));
    Progress->setValue(0);
    Progress->show();
    CancelButton->show();
    const QString glyphs = counted(snapshot->names.size(), "glyph", "glyphs");
    setCount(kind_ == Kind::Duplicates ? QStringLiteral("Looking for duplicates among %1...").arg(glyphs)
                                       : QStringLiteral("Checking %1...").arg(glyphs));
    tellPlace();
    CancelButton->setFocus();

    const Kind kind = kind_;
    // The job captures no pointer to the window: all it reads and writes is in the two shared
    // objects and the copied kind.
    task_.start([snapshot, found, kind](const TaskControl& control) {
        const std::size_t total = snapshot->names.size();
        // The scans report only how many are done; the total is added here, and the control's
        // answer goes back to the scan unchanged.
        const pixmoor::KeepGoing keepGoing = [&control, total](std::size_t done) { return control(done, total); };
        const pixmoor::ImageChoice choice = pixmoor::imageChoiceOfText(snapshot->countText);
        // A scan that returns nothing leaves Found empty.
        if (kind == Kind::Duplicates) {
            if (auto groups = pixmoor::findTwins(snapshot->read, snapshot->names, choice, std::nullopt, keepGoing))
                found->groups = std::move(*groups);
        } else if (auto findings = pixmoor::checkFolder(snapshot->read, snapshot->names, choice, keepGoing)) {
            found->findings = std::move(*findings);
        }
    });
}

// Hiding passes through neither reject nor closeEvent, so the task has to be cancelled here as
// well.
void TFolderCheckWindow::Cancel()
{
    task_.cancel();
    hide();
}

// Escape and the Close button end here. QDialog's closeEvent also calls this for a visible window,
// so one close may cancel the task twice.
void TFolderCheckWindow::reject()
{
    task_.cancel();
    QDialog::reject();
}

void TFolderCheckWindow::closeEvent(QCloseEvent* event)
{
    task_.cancel();
    QDialog::closeEvent(event);
}

bool TFolderCheckWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && snapshot_)
        tellPlace();
    return QDialog::event(event);
}

void TFolderCheckWindow::setCount(const QString& text)
{
    // A label without a name of its own is named by its text, and tells
    // assistive technology each time it changes.
    Count->setText(text);
}

// Runs when the task has finished: fills the list Run emptied, words the count and places the
// focus.
void TFolderCheckWindow::showFound()
{
    const Snapshot& shot = *snapshot_;
    const Found& found = *found_;
    Progress->hide();
    CancelButton->hide();
    Results->setEnabled(true);
    const QString glyphs = counted(shot.names.size(), "glyph", "glyphs");
    QString some;  // what was found, if anything
    if (kind_ == Kind::Duplicates) {
        // Sums the group sizes: groups of 2 and 3 among 40 give "2 groups of duplicates, 5 glyphs
        // in all, among 40 glyphs."
        std::size_t alike = 0;
        for (std::size_t g = 0; g < found.groups.size(); ++g) {
            const std::vector<std::size_t>& group = found.groups[g];
            alike += group.size();
            auto* head = new QTreeWidgetItem(Results, {QStringLiteral("Group %1: %2").arg(g + 1).arg(
                                                          counted(group.size(), "glyph", "glyphs"))});
            // Activating a group's head goes to its first glyph. The group must not be empty.
            head->setData(0, kEntryRole, qulonglong(group.front()));
            for (std::size_t entry : group) {
                auto* line = new QTreeWidgetItem(head, {pixmoor::shownText(shot.names.diskName(entry))});
                line->setData(0, kEntryRole, qulonglong(entry));
            }
            head->setExpanded(true);
        }
        if (!found.groups.empty())
            some = QStringLiteral("%1 of duplicates, %2 in all, among %3.")
                       .arg(counted(found.groups.size(), "group", "groups"), counted(alike, "glyph", "glyphs"), glyphs);
    } else {
        std::size_t files = 0;
        for (std::size_t i = 0; i < found.findings.size(); ++i) {
            const pixmoor::CheckFinding& finding = found.findings[i];
            // A file is counted where the entry changes, which relies on the findings of one file
            // standing together: entries 3, 3, 7 count as 2 files, but 3, 7, 3 would count as 3.
            if (i == 0 || found.findings[i - 1].entry != finding.entry)
                ++files;
            const std::string bytes = std::string(shot.names.diskName(finding.entry)) + ": " + finding.what;
            auto* line = new QTreeWidgetItem(Results, {pixmoor::shownText(bytes)});
            // Whole, where the window is narrower than the line.
            line->setToolTip(0, pixmoor::plainToolTip(bytes));
            line->setData(0, kEntryRole, qulonglong(finding.entry));
        }
        if (!found.findings.empty())
            some = QStringLiteral("%1 in %2 of the %3.")
                       .arg(counted(found.findings.size(), "finding", "findings"), QString::number(files), glyphs);
    }
    // Asked first, since an empty folder would otherwise be reported as having no duplicates among
    // 0 glyphs.
    if (shot.names.empty())
        setCount(QStringLiteral("The folder holds no glyphs."));
    else if (some.isEmpty())
        setCount((kind_ == Kind::Duplicates ? QStringLiteral("No duplicates among the %1.")
                                            : QStringLiteral("Nothing found in the %1."))
                     .arg(glyphs));
    else
        setCount(some);
    // Making the first line current does not activate it, so the grid stays where it is. With no
    // lines the focus goes to Close, as the Cancel button that had it is now hidden.
    if (QTreeWidgetItem* first = Results->topLevelItem(0)) {
        Results->setCurrentItem(first);
        Results->setFocus();
    } else {
        Buttons->button(QDialogButtonBox::Close)->setFocus();
    }
}

void TFolderCheckWindow::goTo(QTreeWidgetItem* item)
{
    if (!item || !snapshot_ || task_.running())
        return;
    // An entry number means the same glyph only while the catalogue is unchanged; otherwise the
    // line leads nowhere and the place text says why.
    if (!gridShowsSnapshot()) {
        tellPlace();
        return;
    }
    // Entries count from 0 and GoToGlyph from 1, so entry 0 is passed as 1.
    owner_->GoToGlyph(int(item->data(0, kEntryRole).toULongLong()) + 1);
}

// Compares the folder's text and the number of names first, then the names one by one in order. A
// file added, removed, renamed or moved in the order makes it false; a change inside a file does
// not.
bool TFolderCheckWindow::gridShowsSnapshot() const
{
    const pixmoor::Catalogue& now = owner_->GlyphNames;
    const pixmoor::Catalogue& then = snapshot_->names;
    if (CurrentDir != snapshot_->folder || now.size() != then.size())
        return false;
    for (std::size_t k = 0; k < now.size(); ++k)
        if (now.diskName(k) != then.diskName(k))
            return false;
    return true;
}

void TFolderCheckWindow::tellPlace()
{
    if (!snapshot_)
        return;
    const QString folder = pixmoor::shownText(snapshot_->read);
    // No choice at all cuts every glyph into 4, as the grid does.
    const QString count =
        snapshot_->countText.empty() ? QStringLiteral("none (4)") : pixmoor::shownText(snapshot_->countText);
    // Another folder is tested before another cut, and only the former stops goTo, since a new "#
    // Glyphs" choice leaves the entries as they were. Folder and count go into one arg call, so a
    // "%2" within a folder's name is not replaced.
    QString text;
    if (!gridShowsSnapshot())
        text = QStringLiteral("The grid now shows another folder: these results are of %1.").arg(folder);
    else if (owner_->ComboBox2->Text() != snapshot_->countText)
        text = QStringLiteral("%1, with \"# Glyphs\" at %2: the grid now cuts the glyphs otherwise.").arg(folder, count);
    else
        text = QStringLiteral("%1, with \"# Glyphs\" at %2.").arg(folder, count);
    // This runs at each activation of the window, so the label is set only when its words differ.
    if (Place->text() != text)
        Place->setText(text);
}
