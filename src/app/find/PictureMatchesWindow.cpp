// PictureMatchesWindow: the glyphs found in a picture, best first.
#include "app/find/PictureMatchesWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

namespace {

// A share of the picture as people read one: whole percents, with a tenth
// below ten, and "under 0.1%" rather than a 0 that says nothing was found.
QString shareText(double share)
{
    // The form is chosen before rounding: 0.42 gives "42%" and 0.034 gives "3.4%", while 0.0996 is
    // still below ten and shows as "10.0%".
    const double percent = share * 100;
    if (percent >= 10)
        return QStringLiteral("%1%").arg(percent, 0, 'f', 0);
    if (percent >= 0.1)
        return QStringLiteral("%1%").arg(percent, 0, 'f', 1);
    // A share of exactly 0 ends here too, which is what the caller passes when the picture's pixel
    // count is 0.
    return QStringLiteral("under 0.1%");
}

}  // namespace

// `pick` gets a line's index in the vector last given to setLines. The list must therefore stay in
// that order; turning on sorting would send picks to the wrong glyph.
TPictureMatchesWindow::TPictureMatchesWindow(QWidget* owner, std::function<void(std::size_t line)> pick)
    : QDialog(owner), pick_(std::move(pick))
{
    setWindowTitle(QStringLiteral("Glyphs in the Picture"));
    setAccessibleName(QStringLiteral("Glyphs in the Picture"));
    setAccessibleDescription(QStringLiteral("The glyphs of the folder that the picture on the clipboard shows, "
                                            "best first; a line picked goes to its glyph"));

    // No accessible name of its own: a screen reader reads the text, and
    // hears when it changes.
    Count = new QLabel(this);
    Count->setWordWrap(true);

    Matches = new QTreeWidget(this);
    Matches->setAccessibleName(QStringLiteral("Glyphs found"));
    Matches->setColumnCount(3);
    Matches->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Scale"), QStringLiteral("Share of the picture")});
    Matches->setRootIsDecorated(false);
    Matches->setUniformRowHeights(true);
    Matches->setSelectionMode(QAbstractItemView::SingleSelection);
    // The name column takes the spare width instead of the last one, so long names get the most
    // room.
    Matches->header()->setStretchLastSection(false);
    Matches->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Matches->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Matches->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    Count->setBuddy(Matches);

    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    // Otherwise Enter in the list, which activates a line, could press Close as well.
    CloseButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Count);
    layout->addWidget(Matches, 1);
    layout->addLayout(buttons);
    resize(420, 260);

    const auto picked = [this](QTreeWidgetItem* item) {
        // Ignores changes the code makes itself, and the null item reported when no line is
        // current.
        if (filling_ || !item)
            return;
        const std::size_t line = std::size_t(Matches->indexOfTopLevelItem(item));
        runHandler([this, line] { pick_(line); });
    };
    // Both signals are needed: this one follows clicks and arrow keys to a new line, while
    // itemActivated also covers the line that is already current, where nothing changes.
    connect(Matches, &QTreeWidget::currentItemChanged, this, [picked](QTreeWidgetItem* item) { picked(item); });
    connect(Matches, &QTreeWidget::itemActivated, this, [picked](QTreeWidgetItem* item) { picked(item); });
    // Closing only hides the window; its lines stay, and the owner can show it again.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

void TPictureMatchesWindow::setLines(const std::vector<Line>& lines, std::size_t current)
{
    // Clearing and filling the list can change the current item, which would otherwise be taken
    // for a pick by the user.
    filling_ = true;
    Matches->clear();
    for (const Line& line : lines) {
        // Made with the list as parent, the item is appended to it, so its row equals its index in
        // `lines`.
        auto* item = new QTreeWidgetItem(Matches);
        item->setText(0, pixmoor::shownText(line.name));
        item->setText(1, QStringLiteral("%1x").arg(line.scale));
        item->setText(2, shareText(line.share));
    }
    filling_ = false;
    // Also replaces a note left by setNote, so a new search starts with a fresh count.
    Count->setText(lines.size() == 1 ? QStringLiteral("1 glyph appears in the picture.")
                                     : QStringLiteral("%1 glyphs appear in the picture, best first.").arg(lines.size()));
    // Comes after the flag is cleared, because setCurrent raises and clears it itself and the flag
    // does not nest.
    setCurrent(current);
}

// Marks a line without calling pick_. An index past the end, which any index is for an empty list,
// leaves the current line as it was.
void TPictureMatchesWindow::setCurrent(std::size_t current)
{
    if (current >= std::size_t(Matches->topLevelItemCount()))
        return;
    // FindCommands::goTo calls this; without the flag the change would come back through pick_ and
    // go to the glyph a second time.
    filling_ = true;
    Matches->setCurrentItem(Matches->topLevelItem(int(current)));
    filling_ = false;
}

// Takes the place of the count until the next setLines; the lines themselves stay listed and can
// still be picked.
void TPictureMatchesWindow::setNote(const QString& note)
{
    Count->setText(note);
}
