// ExportDialog: the export's choices, laid out top to bottom in the order
// they are made, with a mnemonic for every control.
#include "app/export/ExportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/settings/profile_file.h"
#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

// Builds the export dialog, fills it from the settings file and turns its state into the scope,
// folder and choices an export runs with. The constructor makes the controls, has loadChoices set
// them and then connects the signals, so updateButtons first runs on the finished state and
// afterwards on changes. saveChoices writes the state back but is not called here: the caller
// decides whether a closed dialog is remembered. Looks and Scales are indexed in step with the
// core's role and scale tables, which loading, saving and choices() rely on.
std::function<std::string(QWidget*, const std::string&)> TExportDialog::FolderChooser =
    [](QWidget* parent, const std::string& folder) {
        const QString chosen = QFileDialog::getExistingDirectory(parent, QStringLiteral("Export to Folder"),
                                                                 pixmoor::shownText(folder));
        // Cancelling gives an empty path, which browse() takes as no change.
        return chosen.isEmpty() ? std::string() : pixmoor::bytesOf(chosen);
    };

namespace {

// The words stored under the Looks key, in the order of the Looks boxes and of kExportRoles: index
// i must mean the same look in all of them. Renaming a word here leaves that look unticked for
// settings saved under the old one.
constexpr const char* kLookNames[] = {"up", "disabled", "pressed", "selected"};
// The mnemonics must differ from those of the dialog's other controls, which is why Pressed takes
// its r: the p belongs to "This page".
constexpr const char* kLookTexts[] = {"&Up", "&Disabled", "P&ressed", "&Selected"};
constexpr const char* kDefaultSheetName = "glyphs";

// Splits at commas and drops empty items, so "up,,pressed" gives up and pressed, and an empty text
// gives an empty list. Blanks are not trimmed: "1, 2" gives "1" and " 2", and the second matches
// no scale.
std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            items.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return items;
}

// Compares whole items, so a stored "1.5" does not tick the box for 1.
bool listed(const std::vector<std::string>& items, const std::string& item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

QString countText(int glyphs)
{
    return glyphs == 1 ? QStringLiteral("1 glyph") : QStringLiteral("%1 glyphs").arg(glyphs);
}

}  // namespace

// The two counts serve the radio buttons' texts alone; which glyphs are exported is worked out by
// the caller from scope(). An empty glyphName means the dialog was opened without a glyph.
TExportDialog::TExportDialog(QWidget* parent, const std::string& settingsFile, const std::string& glyphName,
                             int pageGlyphs, int folderGlyphs)
    : QDialog(parent), settingsFile_(settingsFile)
{
    setWindowTitle(QStringLiteral("Export Glyphs"));
    setAccessibleName(QStringLiteral("Export Glyphs"));
    setAccessibleDescription(QStringLiteral(
        "Writes glyphs as PNG files with real transparency, one a look and scale, or as sprite sheets"));

    auto* what = new QGroupBox(QStringLiteral("Export"), this);
    auto* whatLayout = new QVBoxLayout(what);
    // Stays null when there is no glyph to offer, so both the end of the constructor and scope()
    // test it before use.
    GlyphScope = nullptr;
    if (!glyphName.empty()) {
        GlyphScope = new QRadioButton(QStringLiteral("This &glyph: ") + pixmoor::shownText(glyphName), what);
        GlyphScope->setAccessibleName(QStringLiteral("This glyph"));
        whatLayout->addWidget(GlyphScope);
    }
    PageScope = new QRadioButton(QStringLiteral("This &page (%1)").arg(countText(pageGlyphs)), what);
    PageScope->setAccessibleName(QStringLiteral("This page"));
    FolderScope = new QRadioButton(QStringLiteral("The whole f&older (%1)").arg(countText(folderGlyphs)), what);
    FolderScope->setAccessibleName(QStringLiteral("The whole folder"));
    whatLayout->addWidget(PageScope);
    whatLayout->addWidget(FolderScope);

    auto* folderLabel = new QLabel(QStringLiteral("Save &in:"), this);
    Folder = new QLineEdit(this);
    Folder->setAccessibleName(QStringLiteral("Folder to write to"));
    Folder->setToolTip(QStringLiteral("Made when it is not there"));
    // A label cannot take the focus itself; as its buddy, the field gets it when the label's
    // mnemonic is pressed.
    folderLabel->setBuddy(Folder);
    BrowseButton = new QPushButton(QStringLiteral("&Browse..."), this);
    BrowseButton->setAccessibleName(QStringLiteral("Browse for the folder to write to"));
    // A push button in a dialog is an auto-default one and would take over the Enter key while it
    // has the focus. Switched off here and on Cancel, so Enter there still goes to Export.
    BrowseButton->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(Folder, 1);
    folderRow->addWidget(BrowseButton);

    auto* looks = new QGroupBox(QStringLiteral("Looks, each where the strip has an image for it"), this);
    auto* looksLayout = new QHBoxLayout(looks);
    for (std::size_t i = 0; i < Looks.size(); ++i) {
        Looks[i] = new QCheckBox(QString::fromLatin1(kLookTexts[i]), looks);
        Looks[i]->setAccessibleName(QStringLiteral("Look: %1").arg(QString::fromLatin1(kLookNames[i])));
        looksLayout->addWidget(Looks[i]);
    }

    auto* scales = new QGroupBox(QStringLiteral("Sc&ales"), this);
    auto* scalesLayout = new QGridLayout(scales);
    for (const pixmoor::ExportScale scale : pixmoor::kOfferedScales) {
        const QString text = QString::fromStdString(pixmoor::scaleText(scale)) + QLatin1Char('x');
        auto* box = new QCheckBox(text, scales);
        box->setAccessibleName(QStringLiteral("Scale ") + text);
        // The number of boxes made so far gives the place, four to a row: the fifth box, with 4
        // made before it, goes to row 1, column 0. The box must therefore be appended after it is
        // placed.
        scalesLayout->addWidget(box, int(Scales.size()) / 4, int(Scales.size()) % 4);
        Scales.push_back(box);
    }

    // Radio buttons exclude one another among those with the same parent, so each set needs a
    // group box of its own; under a shared parent, choosing Smooth would clear the choice between
    // files and sheets.
    auto* scaling = new QGroupBox(QStringLiteral("Scaling"), this);
    auto* scalingLayout = new QHBoxLayout(scaling);
    Nearest = new QRadioButton(QStringLiteral("&Nearest: every pixel a square"), scaling);
    Nearest->setAccessibleName(QStringLiteral("Nearest scaling"));
    Smooth = new QRadioButton(QStringLiteral("S&mooth"), scaling);
    Smooth->setAccessibleName(QStringLiteral("Smooth scaling"));
    scalingLayout->addWidget(Nearest);
    scalingLayout->addWidget(Smooth);

    auto* output = new QGroupBox(QStringLiteral("Write"), this);
    auto* outputLayout = new QHBoxLayout(output);
    Files = new QRadioButton(QStringLiteral("Separate fi&les"), output);
    Files->setAccessibleName(QStringLiteral("Separate files"));
    Sheets = new QRadioButton(QStringLiteral("Sprite s&heets named:"), output);
    Sheets->setAccessibleName(QStringLiteral("Sprite sheets"));
    SheetName = new QLineEdit(output);
    SheetName->setAccessibleName(QStringLiteral("Sheet name"));
    SheetName->setToolTip(QStringLiteral("NAME.png, NAME-disabled.png, ... each with its JSON index NAME.json, ..."));
    outputLayout->addWidget(Files);
    outputLayout->addWidget(Sheets);
    outputLayout->addWidget(SheetName, 1);

    auto* buttons = new QDialogButtonBox(this);
    ExportButton = buttons->addButton(QStringLiteral("&Export"), QDialogButtonBox::AcceptRole);
    ExportButton->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addLayout(folderRow);
    layout->addWidget(looks);
    layout->addWidget(scales);
    layout->addWidget(scaling);
    layout->addWidget(output);
    layout->addWidget(buttons);

    // Done before the signals are connected, so setting the controls one by one does not run
    // updateButtons on a half-filled dialog.
    loadChoices();
    // After loadChoices on purpose: a dialog opened on a glyph starts with that glyph, whatever
    // scope was stored, and ticking it clears the page or folder button.
    if (GlyphScope)
        GlyphScope->setChecked(true);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(BrowseButton, &QPushButton::clicked, this, [this] { runHandler([this] { browse(); }); });
    for (QCheckBox* box : Looks)
        connect(box, &QCheckBox::toggled, this, [this] { updateButtons(); });
    for (QCheckBox* box : Scales)
        connect(box, &QCheckBox::toggled, this, [this] { updateButtons(); });
    // Files needs no connection of its own, since choosing it switches Sheets off and so fires
    // this one.
    connect(Sheets, &QRadioButton::toggled, this, [this] { updateButtons(); });
    connect(SheetName, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(Folder, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    updateButtons();
    Folder->setFocus();
}

// Stored values are matched against the known words, and a value that matches none falls back: an
// unknown scope to the page, an unknown scaling to nearest, an unknown output to separate files.
void TExportDialog::loadChoices()
{
    // The section read once for all its keys.
    const std::optional<pixmoor::ProfileSection> stored =
        settingsFile_.empty() ? std::nullopt
                              : std::optional(pixmoor::readProfileSection(settingsFile_, kSettingsSection));
    const auto read = [&stored](const char* key, const std::string& fallback) {
        return stored ? stored->read(key, fallback) : fallback;
    };
    // A stored but empty folder is treated like a missing one and replaced by the pictures folder
    // or, without that, the home folder.
    std::string folder = read("Folder", "");
    if (folder.empty()) {
        QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (pictures.isEmpty())
            pictures = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        folder = pixmoor::bytesOf(pictures);
    }
    // Kept beside the field so that folder() can give back these exact bytes while the text is
    // unchanged.
    storedFolder_ = folder;
    Folder->setText(pixmoor::shownText(folder));

    (read("Scope", "page") == "folder" ? FolderScope : PageScope)->setChecked(true);
    // If the list comes back empty, no look is ticked and Export stays disabled until one is.
    const std::vector<std::string> looks = splitList(read("Looks", "up,disabled,pressed,selected"));
    for (std::size_t i = 0; i < Looks.size(); ++i)
        Looks[i]->setChecked(listed(looks, kLookNames[i]));
    // Items are compared with scaleText, the form saveChoices writes. A stored scale that is not
    // offered ticks nothing and is gone from the list at the next save.
    const std::vector<std::string> scales = splitList(read("Scales", "1,2"));
    for (std::size_t i = 0; i < Scales.size(); ++i)
        Scales[i]->setChecked(listed(scales, pixmoor::scaleText(pixmoor::kOfferedScales[i])));
    (read("Scaling", "nearest") == "smooth" ? Smooth : Nearest)->setChecked(true);
    (read("Write", "files") == "sheets" ? Sheets : Files)->setChecked(true);
    std::string sheet = read("SheetName", kDefaultSheetName);
    if (!pixmoor::validSheetName(sheet))
        sheet = kDefaultSheetName;
    SheetName->setText(pixmoor::shownText(sheet));
}

// Writes the keys whose values changed. Without a settings file nothing is kept, just as
// loadChoices then works from its fallbacks alone.
void TExportDialog::saveChoices() const
{
    if (settingsFile_.empty())
        return;
    // Each key is written alone, so the section read once tells which differ.
    const pixmoor::ProfileSection stored = pixmoor::readProfileSection(settingsFile_, kSettingsSection);
    const auto write = [this, &stored](const char* key, const std::string& value) {
        // The control character as fallback tells a missing key from one stored empty; with an
        // empty fallback, an empty list of looks would pass for already stored and not be written.
        if (stored.read(key, "\x01") != value)
            pixmoor::writeProfileString(settingsFile_, kSettingsSection, key, value);
    };
    const std::string folderBytes = folder();
    // A longer path cannot be kept whole; a cut one would name another folder.
    if (folderBytes.size() <= pixmoor::kProfileTextMax)
        write("Folder", folderBytes);
    // A single glyph is a choice for this one time, so the page or folder scope stored earlier
    // stays as it was.
    if (scope() != ExportScope::Glyph)
        write("Scope", scope() == ExportScope::Folder ? "folder" : "page");
    // The names of the boxes ticked, in a list.
    const auto ticked = [](const auto& boxes, const auto& nameOf) {
        // With the first and third looks ticked this gives "up,pressed", which splitList takes
        // apart again.
        std::string list;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked())
                list += (list.empty() ? "" : ",") + nameOf(i);
        return list;
    };
    write("Looks", ticked(Looks, [](std::size_t i) { return std::string(kLookNames[i]); }));
    write("Scales", ticked(Scales, [](std::size_t i) { return pixmoor::scaleText(pixmoor::kOfferedScales[i]); }));
    write("Scaling", Smooth->isChecked() ? "smooth" : "nearest");
    write("Write", Sheets->isChecked() ? "sheets" : "files");
    // Saved even when separate files are chosen, where an invalid name does not block the export;
    // loadChoices puts the default in place of such a name.
    write("SheetName", pixmoor::bytesOf(SheetName->text()));
}

ExportScope TExportDialog::scope() const
{
    if (GlyphScope && GlyphScope->isChecked())
        return ExportScope::Glyph;
    return FolderScope->isChecked() ? ExportScope::Folder : ExportScope::Page;
}

// While the field shows what storedFolder_ looks like, the kept bytes are returned, so a path
// whose shown form does not turn back into the same bytes still names its folder. Typed text is
// converted as it stands and may be relative.
std::string TExportDialog::folder() const
{
    if (Folder->text() == pixmoor::shownText(storedFolder_))
        return storedFolder_;
    return pixmoor::bytesOf(Folder->text());
}

// Roles and scales are cleared first, so the result holds the ticked ones and none that
// ExportChoices may start with. The sheet name is set for sheets alone; for separate files it
// keeps its initial value.
pixmoor::ExportChoices TExportDialog::choices() const
{
    pixmoor::ExportChoices choices;
    choices.roles.clear();
    for (std::size_t i = 0; i < Looks.size(); ++i)
        if (Looks[i]->isChecked())
            choices.roles.push_back(pixmoor::kExportRoles[i]);
    choices.scales.clear();
    for (std::size_t i = 0; i < Scales.size(); ++i)
        if (Scales[i]->isChecked())
            choices.scales.push_back(pixmoor::kOfferedScales[i]);
    choices.scaling = Smooth->isChecked() ? pixmoor::ExportScaling::Smooth : pixmoor::ExportScaling::Nearest;
    if (Sheets->isChecked())
        choices.sheet = pixmoor::bytesOf(SheetName->text());
    return choices;
}

void TExportDialog::browse()
{
    const std::string chosen = FolderChooser(this, folder());
    if (chosen.empty())
        return;
    // Set together with the text: with the old bytes left here, folder() would convert the shown
    // text back instead of returning the chosen path.
    storedFolder_ = chosen;
    Folder->setText(pixmoor::shownText(chosen));
}

// Export needs a look, a scale, a folder text and, for sheets, a valid name. Whether the folder
// can be made is not tested here; that shows once the dialog is closed.
void TExportDialog::updateButtons()
{
    bool looks = false, scales = false;
    for (const QCheckBox* box : Looks)
        looks |= box->isChecked();
    for (const QCheckBox* box : Scales)
        scales |= box->isChecked();
    SheetName->setEnabled(Sheets->isChecked());
    // The name counts only while sheets are chosen, so an invalid one left in the disabled field
    // does not hold up an export to separate files.
    const bool sheetNamed = !Sheets->isChecked() || pixmoor::validSheetName(pixmoor::bytesOf(SheetName->text()));
    ExportButton->setEnabled(looks && scales && sheetNamed && !Folder->text().isEmpty());
}
