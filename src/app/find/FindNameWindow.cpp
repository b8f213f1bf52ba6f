// FindNameWindow: finding glyphs by name, in a window of its own.
#include "app/find/FindNameWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "app/main_window/Unit1.h"
#include "core/files/name_find.h"
#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

// Steps through the glyphs whose names match the typed text. Each edit goes through textChanged,
// which sets the buttons and clears the last message; both buttons end in find, which searches the
// owner's catalogue and sends the main window to the result. No position is kept here: a search
// starts from what the main window has selected at that moment, so pressing Next again moves on
// because the last match was selected.
TFindNameWindow::TFindNameWindow(Tmaindlg* owner) : QDialog(owner), owner_(owner)
{
    setWindowTitle(QStringLiteral("Find Name"));
    setAccessibleName(QStringLiteral("Find Name"));
    setAccessibleDescription(QStringLiteral("Finds glyphs by a part of their file name, or by a wildcard for the whole name"));

    auto* label = new QLabel(QStringLiteral("&Name:"), this);
    Text = new QLineEdit(this);
    Text->setAccessibleName(QStringLiteral("Name"));
    Text->setToolTip(QStringLiteral("A part of a file name, or the whole name with * and ?"));
    label->setBuddy(Text);

    NextButton = new QPushButton(QStringLiteral("&Next"), this);
    PreviousButton = new QPushButton(QStringLiteral("&Previous"), this);
    NextButton->setDefault(true);
    NextButton->setAutoDefault(true);
    PreviousButton->setAutoDefault(false);

    Status = new QLabel(this);
    // Long enough for the message without the window growing when it shows.
    Status->setMinimumWidth(Status->fontMetrics().horizontalAdvance(QStringLiteral("No glyph name matches this.")) + 8);

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(Text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Status, 1);
    buttons->addWidget(PreviousButton);
    buttons->addWidget(NextButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons);

    connect(NextButton, &QPushButton::clicked, this, [this] { runHandler([this] { FindNext(); }); });
    connect(PreviousButton, &QPushButton::clicked, this, [this] { runHandler([this] { FindPrevious(); }); });
    connect(Text, &QLineEdit::textChanged, this, [this] { textChanged(); });
    // An empty box sends no textChanged signal of its own, so this first call is what disables the
    // buttons. It needs the buttons and Status to exist already.
    textChanged();
}

void TFindNameWindow::FindNext()
{
    find(true);
}

void TFindNameWindow::FindPrevious()
{
    find(false);
}

void TFindNameWindow::textChanged()
{
    // The text is not trimmed, so a single space counts as something to search for.
    const bool any = !Text->text().isEmpty();
    NextButton->setEnabled(any);
    PreviousButton->setEnabled(any);
    Status->clear();
}

void TFindNameWindow::find(bool next)
{
    const std::string text = pixmoor::bytesOf(Text->text());
    // From the selected glyph, or from the first one shown.
    std::size_t from = std::size_t(owner_->GlyphCount);
    // The main window counts glyphs from 1 and the catalogue from 0, so selected glyph 5 starts at
    // entry 4. Zero or less means that nothing is selected.
    if (const int selected = owner_->SelectedGlyph(); selected > 0) {
        from = std::size_t(selected - 1);
    } else {
        // Widened before multiplying so that a large page number cannot overflow an int. Page 1
        // gives entry 0; page 0 gives a negative entry, fails the test below and leaves `from` at
        // GlyphCount, one past the last entry.
        const long long first = (static_cast<long long>(owner_->CurrentPage) - 1) * kGlyphsPerPage;
        if (first >= 0 && first < owner_->GlyphCount)
            from = std::size_t(first);
    }
    const std::optional<std::size_t> found = pixmoor::findName(
        owner_->GlyphNames, text, from, next ? pixmoor::FindDirection::Next : pixmoor::FindDirection::Previous);
    if (!found) {
        Status->setText(QStringLiteral("No glyph name matches."));
        return;
    }
    Status->clear();
    // Back to counting from 1: entry 4 is glyph 5.
    owner_->GoToGlyph(int(*found) + 1);
}
