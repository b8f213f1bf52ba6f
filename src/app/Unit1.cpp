// Unit1: the main window's start-up and shutdown, its catalogue and the page
// of glyph cells.
#include "app/Unit1.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <exception>

#include "app/Unit2.h"
#include "core/bitmap.h"
#include "core/errors.h"

Tmaindlg* maindlg = nullptr;

std::string LowerCaseAscii(std::string_view text)
{
    return pixmoor::lowerCaseAscii(text);
}

Tmaindlg::Tmaindlg(QWidget* parent) : TForm(parent)
{
    setCaption("Pixmoor!");
    setFixedClientSize(553, 284);

    ComboBox2 = new TComboBox(this);
    ComboBox2->setGeometry(200, 254, 49, 21);
    for (const char* item : {"Auto", "1", "2", "4"})
        ComboBox2->AddItem(item);
    ComboBox2->setItemIndex(-1);
    ComboBox2->OnChange = [this](QObject* sender) { ComboBox2Change(sender); };

    Label1 = new TLabel(this);
    Label1->move(200, 240);
    Label1->setCaption("# Glyphs");

    Panel1 = new TPanel(this);
    Panel1->setGeometry(8, 8, 540, 223);
    Panel1->setCaption(" ");

    // The selector is the one control that takes the keyboard focus.
    ComboBox2->setFocus();

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnDestroy = [this](QObject* sender) { FormDestroy(sender); };
}

void Tmaindlg::FormCreate(QObject*)
{
    CreateGlyphButtons();
    SavedDirs.clear();

    // The folder of the running executable as the system reports it, not as
    // argv[0] spells it, with its trailing separator.
    AppDir = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    while (!AppDir.empty() && AppDir.back() != '/')
        AppDir.pop_back();

    CurrentDir.clear();
    LoadSettings();
}

void Tmaindlg::LoadSettings()
{
    // What a first run leaves: "Auto" chosen, the working folder shown.
    ComboBox2->setItemIndex(0);
    setCaption("Pixmoor!   [" + CurrentDir + "]");
}

void Tmaindlg::FormShow(QObject*)
{
    ReadGlyphNames();
    CurrentPage = 1;
    ShowPage();
}

void Tmaindlg::FormDestroy(QObject*)
{
    SavedDirs.clear();
    SavedDirs.shrink_to_fit();
}

void Tmaindlg::ComboBox2Change(QObject*)
{
    ShowPage();
}

void Tmaindlg::CreateGlyphButtons()
{
    for (int i = 1; i <= kGlyphsPerPage; ++i) {
        auto* cell = new TSpeedButton(this);
        GlyphButtons[std::size_t(i - 1)] = cell;
        cell->setParent(Panel1);
        cell->move((i - 1) % kGridColumns * 35 + 8, (i - 1) / kGridColumns * 35 + 7);
        cell->resize(34, 34);
        cell->setVisible(true);
        cell->setNumGlyphs(1);
        cell->setShowHint(true);
        cell->setGroupIndex(1);
        cell->setFlat(true);
        cell->setAllowAllUp(true);
    }
}

void Tmaindlg::ReadGlyphNames()
{
    GlyphCount = 0;
    GlyphNames.clear();
    GlyphNames = pixmoor::readCatalogue(CurrentDir, kGlyphCapacity);
    GlyphCount = int(GlyphNames.size());
}

int Tmaindlg::GlyphImageCount(const std::string& text, int height, int width) const
{
    if (text == "Auto")
        // A bitmap without height (an empty file) has no images to count;
        // 0 leaves the cell's count as it was.
        return height > 0 ? width / height : 0;
    if (text == "1")
        return 1;
    if (text == "2")
        return 2;
    return 4;
}

void Tmaindlg::ShowPage()
{
    // 64 bits: a far page must not overflow on its way to "no names here".
    const std::int64_t first = std::max<std::int64_t>(0, (std::int64_t(CurrentPage) - 1) * kGlyphsPerPage);
    const std::string text = ComboBox2->Text();
    std::exception_ptr firstFailure;

    for (int i = 1; i <= kGlyphsPerPage; ++i) {
        const std::int64_t k = first + i;
        TSpeedButton* cell = GlyphButtons[std::size_t(i - 1)];
        if (k > GlyphCount) {
            cell->setEnabled(false);
            cell->setVisible(false);
            cell->setHint(std::string());
            cell->setDown(false);
            continue;
        }
        const pixmoor::CatalogueEntry& entry = GlyphNames[std::size_t(k - 1)];
        cell->setEnabled(true);
        cell->setVisible(true);
        cell->setHint(entry.name);
        try {
            cell->setGlyph(pixmoor::loadBitmapFile(CurrentDir + entry.diskName));
            const pixmoor::Bitmap& glyph = cell->glyph();
            const int count = GlyphImageCount(text, glyph.height, glyph.width);
            if (count > 0)
                cell->setNumGlyphs(std::min(count, 4));
        } catch (const pixmoor::Error&) {
            // A bad file must not leave the previous page's glyph under this
            // name: the cell shows nothing, the page goes on, and the first
            // failure is reported once the page is complete.
            cell->setGlyph(pixmoor::Bitmap());
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
        cell->setDown(false);
    }

    if (firstFailure)
        std::rethrow_exception(firstFailure);
}
