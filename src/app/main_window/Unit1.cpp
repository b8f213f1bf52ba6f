// Unit1: the main window's start-up and shutdown, its catalogue and the page
// of glyph cells.
#include "app/main_window/Unit1.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <cstdint>
#include <exception>

#include "app/main_window/CellMenu.h"
#include "app/folder_chooser/Unit2.h"
#include "app/about_box/Unit3.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/image_count.h"
#include "core/text/errors.h"
#include "core/settings/profile_file.h"
#include "core/settings/settings_place.h"
#include "core/files/folders.h"
#include "ui/forms/application.h"
#include "ui/text/clipboard.h"
#include "ui/forms/message_box.h"
#include "ui/glyphs/glyph_image.h"
#include "ui/glyphs/resource_bitmap.h"

Tmaindlg* maindlg = nullptr;

std::function<std::string()> ExecutableFileName = [] {
    // As bytes from the system: a folder whose name is not UTF-8 would not
    // survive the way through a QString.
    return pixmoor::fs::executablePath();
};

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
    // Names the selector for assistive technology; the caption has no
    // accelerator to bind.
    Label1->setBuddy(ComboBox2);

    Panel1 = new TPanel(this);
    Panel1->setGeometry(8, 8, 540, 223);
    Panel1->setCaption(" ");

    // The command bar. The four paging buttons stand one pixel apart, and so
    // do the folder and bulb pair and the about and exit pair.
    SpeedButton1 = CreateCommandButton(8, "first", "First page", &Tmaindlg::SpeedButton1Click);
    SpeedButton2 = CreateCommandButton(48, "previous", "Previous page", &Tmaindlg::SpeedButton2Click);
    SpeedButton3 = CreateCommandButton(88, "next", "Next page", &Tmaindlg::SpeedButton3Click);
    SpeedButton4 = CreateCommandButton(128, "last", "Last page", &Tmaindlg::SpeedButton4Click);
    SpeedButton15 = CreateCommandButton(280, "copy", "Copy path", &Tmaindlg::SpeedButton15Click);
    SpeedButton6 = CreateCommandButton(352, "folder", "Choose folder", &Tmaindlg::SpeedButton6Click);
    SpeedButton7 = CreateCommandButton(392, "bulb", "Disabled look", &Tmaindlg::SpeedButton7Click);
    SpeedButton8 = CreateCommandButton(469, "about", "About", &Tmaindlg::SpeedButton8Click);
    SpeedButton9 = CreateCommandButton(509, "exit", "Exit", &Tmaindlg::SpeedButton9Click);

    profile.setDefaultText("nada");
    profile.setFileName("WIN.INI");

    // The selector is the one control that takes the keyboard focus.
    ComboBox2->setFocus();
    // The cells' menu items run from the keyboard too, whatever has it.
    AddCellMenuShortcuts(*this);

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
    AppDir = ExecutableFileName();
    while (!AppDir.empty() && AppDir.back() != '/')
        AppDir.pop_back();

    // Where the settings live is decided once, here; a place that cannot
    // keep them is told now rather than every save failing unseen.
    const pixmoor::SettingsPlace place = pixmoor::settingsPlace(AppDir, pixmoor::findSettingsFacts(AppDir));
    SettingsFile = place.file;
    const std::string problem = pixmoor::prepareSettingsPlace(place);
    if (!problem.empty())
        MessageDlg(problem, TMsgDlgType::mtWarning);

    CurrentDir.clear();
    LoadSettings();
}

TSpeedButton* Tmaindlg::CreateCommandButton(int left, const char* image, const char* name,
                                            void (Tmaindlg::*handler)(QObject*))
{
    auto* button = new TSpeedButton(this);
    // Shown by no tooltip, the command is told to assistive technology.
    button->setAccessibleName(QString::fromLatin1(name));
    button->setGeometry(left, 240, 39, 36);
    button->setFlat(true);
    button->setGlyph(loadResourceBitmap(QStringLiteral(":/images/%1.bmp").arg(QLatin1String(image))));
    if (handler) {
        connect(button, &TSpeedButton::clicked, this,
                [this, handler, button] { runHandler([&] { (this->*handler)(button); }); });
    }
    return button;
}

void Tmaindlg::LoadSettings()
{
    profile.setFileName(SettingsFile);
    profile.setSection("Program");
    profile.setEntry("ProgramName");
    if (profile.text() == "nada")
        SaveSettings();

    profile.setSection("Preferences");
    profile.setEntry("NumGlyphs");
    ComboBox2->setItemIndex(profile.value());
    profile.setEntry("CurrentDir");
    CurrentDir = profile.text();
    setCaption("Pixmoor!   [" + CurrentDir + "]");

    profile.setSection("Saved Dirs");
    profile.setEntry("DirCount");
    const int count = profile.value();
    if (count <= 0)
        return;
    // The Dir keys come from one read of the section, each as profile.text()
    // would read it. A file holds at most one Dir key per kMinSavedDirLine
    // bytes, so a larger count (a damaged file says two billion) is cut to
    // that, never below what a valid file stores.
    const pixmoor::ProfileSection dirs = pixmoor::readProfileSection(profile.fileName(), profile.section());
    const std::size_t n = std::min(std::size_t(count), dirs.fileSize() / kMinSavedDirLine);
    for (std::size_t i = 0; i < n; ++i)
        SavedDirs.push_back(dirs.read("Dir" + std::to_string(i), profile.defaultText()));
}

void Tmaindlg::SaveSettings()
{
    profile.setFileName(SettingsFile);
    profile.setSection("Program");
    profile.setEntry("ProgramName");
    profile.setText("Pixmoor!");
    profile.setEntry("Version");
    profile.setText(PIXMOOR_VERSION);

    profile.setSection("Preferences");
    profile.setEntry("NumGlyphs");
    if (ComboBox2->ItemIndex() < 0)
        ComboBox2->setItemIndex(0);
    profile.setValue(ComboBox2->ItemIndex());
    profile.setEntry("CurrentDir");
    profile.setText(CurrentDir);

    profile.setSection("Saved Dirs");
    profile.setEntry("DirCount");
    profile.setValue(std::int32_t(SavedDirs.size()));
    for (std::size_t i = 0; i < SavedDirs.size(); ++i) {
        // This entry is a placeholder of the chooser's list, not a folder.
        if (SavedDirs[i] == "Current directory")
            continue;
        profile.setEntry("Dir" + std::to_string(i));
        profile.setText(SavedDirs[i]);
    }
}

void Tmaindlg::FormShow(QObject*)
{
    ReadGlyphNames();
    CurrentPage = 1;
    // A file named on the command line opens on its own page, selected.
    const int start = StartGlyph();
    if (start == 0) {
        ShowPage();
        return;
    }
    CurrentPage = (start - 1) / kGlyphsPerPage + 1;
    ShowPageSelecting((start - 1) % kGlyphsPerPage + 1);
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
        // Made in Panel1, which the window owns: Qt has one parent for
        // owner and container, and moving a made widget costs a start-up
        // more than making it where it stays.
        auto* cell = new TSpeedButton(Panel1);
        GlyphButtons[std::size_t(i - 1)] = cell;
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
    GlyphNames = pixmoor::readCatalogue(CurrentDir, kGlyphCapacity);
    GlyphCount = int(GlyphNames.size());
}

int Tmaindlg::GlyphImageCount(const std::string& text, int height, int width) const
{
    // A bitmap without height (an empty file) has no images to count; 0
    // leaves the cell's count as it was.
    return pixmoor::askedImageCount(pixmoor::imageChoiceOfText(text), width, height);
}

PageGlyphs LoadPageGlyphs(const std::string& folder, const pixmoor::Catalogue& names, std::size_t first,
                          std::size_t count, int cellWidth, int cellHeight)
{
    PageGlyphs page;
    pixmoor::BitmapFileLoader loader(folder);
    // A page's glyphs come in a few sizes: each size's part is worked out once.
    std::vector<std::pair<std::pair<int, int>, pixmoor::BitmapPart>> parts;
    const pixmoor::PartChoice drawn = [&parts, cellWidth, cellHeight](int width, int height) {
        for (const auto& [size, part] : parts)
            if (size == std::pair{width, height})
                return part;
        parts.emplace_back(std::pair{width, height}, pixmoor::cellPart(width, height, cellWidth, cellHeight));
        return parts.back().second;
    };
    for (std::size_t i = 0; i < count && i < page.bitmaps.size(); ++i) {
        try {
            page.bitmaps[i] = loader.load(names.diskName(first + i), drawn);
        } catch (const pixmoor::Error&) {
            page.failed[i] = true;
            if (!page.firstFailure)
                page.firstFailure = std::current_exception();
        }
    }
    return page;
}

void Tmaindlg::ShowPage()
{
    // 64 bits: a far page must not overflow on its way to "no names here".
    const std::int64_t first = std::max<std::int64_t>(0, (std::int64_t(CurrentPage) - 1) * kGlyphsPerPage);
    const std::int64_t shown = std::clamp<std::int64_t>(GlyphCount - first, 0, kGlyphsPerPage);
    const std::string text = ComboBox2->Text();
    const TSpeedButton* anyCell = GlyphButtons[0];  // the cells are all of one size
    PageGlyphs glyphs = LoadPageGlyphs(CurrentDir, GlyphNames, std::size_t(shown > 0 ? first : 0), std::size_t(shown),
                                       anyCell->width(), anyCell->height());
    std::string name;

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
        GlyphNames.name(std::size_t(k - 1), name);
        cell->setEnabled(true);
        cell->setVisible(true);
        cell->setHint(name);
        // A bad file must not leave the previous page's glyph under this
        // name: the cell shows nothing, the page goes on, and the first
        // failure is reported once the page is complete.
        cell->setGlyph(std::move(glyphs.bitmaps[std::size_t(i - 1)]));
        if (!glyphs.failed[std::size_t(i - 1)]) {
            const pixmoor::Bitmap& glyph = cell->glyph();
            const int count = GlyphImageCount(text, glyph.height, glyph.width);
            if (count > 0)
                cell->setNumGlyphs(std::min(count, 4));
        }
        cell->setDown(false);
    }

    if (glyphs.firstFailure)
        std::rethrow_exception(glyphs.firstFailure);
}

int Tmaindlg::LastPage() const
{
    return GlyphCount <= 0 ? 1 : (GlyphCount - 1) / kGlyphsPerPage + 1;
}

void Tmaindlg::GoToPage(int page)
{
    // An unchanged page is not shown again: the selection and the disabled
    // look stay as they are.
    const int previous = CurrentPage;
    CurrentPage = page;
    if (CurrentPage != previous)
        ShowPage();
}

void Tmaindlg::SpeedButton1Click(QObject*)
{
    GoToPage(1);
}

void Tmaindlg::SpeedButton2Click(QObject*)
{
    GoToPage(std::max(1, CurrentPage - 1));
}

void Tmaindlg::SpeedButton3Click(QObject*)
{
    GoToPage(CurrentPage + 1 > LastPage() ? CurrentPage : CurrentPage + 1);
}

void Tmaindlg::SpeedButton4Click(QObject*)
{
    GoToPage(LastPage());
}

void Tmaindlg::SpeedButton7Click(QObject*)
{
    // Cell 1 alone decides the direction, even while it is hidden.
    const bool enable = !GlyphButtons[0]->isEnabled();
    for (TSpeedButton* cell : GlyphButtons)
        cell->setEnabled(enable);
}

void Tmaindlg::SpeedButton15Click(QObject*)
{
    const int chosen = SelectedCell();
    if (chosen == 0) {
        MessageDlg("You must select a glyph before it can be copied to the clipboard.", TMsgDlgType::mtWarning);
        return;
    }
    // The full path: a bare name, where an empty CurrentDir stands for the
    // working folder, opens nothing anywhere else.
    Clipboard().setAsText(CellFullPath(chosen));
}

int Tmaindlg::SelectedCell() const
{
    // A disabled cell that is down counts.
    for (int i = kGlyphsPerPage; i >= 1; --i)
        if (GlyphButtons[std::size_t(i - 1)]->down())
            return i;
    return 0;
}

std::string Tmaindlg::CellPath(int cell) const
{
    // The cell shows the lower-case name; the path that opens the file uses
    // the name as the folder spells it.
    const std::string& hint = GlyphButtons[std::size_t(cell - 1)]->hint();
    const std::int64_t k = (std::int64_t(CurrentPage) - 1) * kGlyphsPerPage + cell;
    std::string name = hint;
    if (k >= 1 && k <= GlyphCount && GlyphNames.name(std::size_t(k - 1)) == hint)
        name = GlyphNames.diskName(std::size_t(k - 1));
    return CurrentDir + name;
}

std::string Tmaindlg::CellFullPath(int cell) const
{
    const std::string path = CellPath(cell);
    return path.empty() ? path : pixmoor::fs::absolutePath(path);
}

QImage Tmaindlg::CellImage(int cell) const
{
    const TSpeedButton* button = GlyphButtons[std::size_t(cell - 1)];
    const pixmoor::CellPicture picture =
        pixmoor::drawButtonCell(button->glyph(), button->numGlyphs(), button->look(), false, button->width(),
                                button->height(), buttonColors(button->palette()), button->flat());
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, picture.raw(x, y));
    return image;
}

int Tmaindlg::CellAt(const QPoint& globalPos) const
{
    if (!Panel1->isVisible() || !Panel1->rect().contains(Panel1->mapFromGlobal(globalPos)))
        return -1;
    for (int i = 1; i <= kGlyphsPerPage; ++i) {
        const TSpeedButton* cell = GlyphButtons[std::size_t(i - 1)];
        if (cell->isVisible() && cell->rect().contains(cell->mapFromGlobal(globalPos)))
            return i;
    }
    return 0;
}

void Tmaindlg::ShowCellMenu(int cell, const QPoint& globalPos)
{
    QMenu menu(this);
    PopulateCellMenu(menu, *this, cell);
    if (menu.isEmpty())
        return;
    menu.exec(globalPos);
    // A pointer that left the window while the menu held it told the cells
    // nothing (X11 sends no leave then): the cell it left would keep its
    // hover frame until the pointer came back.
    const int under = CellUnderPointer();
    for (int i = 1; i <= kGlyphsPerPage; ++i) {
        TSpeedButton* c = GlyphButtons[std::size_t(i - 1)];
        if (i != under && c->hot()) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(c, &leave);
        }
    }
}

void Tmaindlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The Menu key comes here as a keyboard request as well as a key press;
    // the key press has already opened the menu.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        return;
    }
    const int cell = CellAt(event->globalPos());
    if (cell < 0) {
        event->ignore();
        return;
    }
    event->accept();
    ShowCellMenu(cell, event->globalPos());
}

int Tmaindlg::CellUnderPointer() const
{
    // Where the pointer has left the window, Wayland leaves QCursor::pos()
    // at its last place inside it; the panel knows that it has gone.
    if (!Panel1->underMouse())
        return 0;
    return std::max(0, CellAt(QCursor::pos()));
}

void Tmaindlg::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        TForm::keyPressEvent(event);
        return;
    }
    event->accept();
    int cell = CellUnderPointer();
    if (cell == 0)
        cell = SelectedCell();
    // Shown cells come first: cell 1 is the first one shown, if any is.
    if (cell == 0 && !GlyphButtons[0]->isHidden())
        cell = 1;
    // At the cell, as a keyboard menu opens at what it is for; without one,
    // the panel's own menu where cell 1 would stand.
    const QPoint at = cell > 0 ? GlyphButtons[std::size_t(cell - 1)]->mapToGlobal(QPoint(17, 17))
                               : Panel1->mapToGlobal(QPoint(25, 24));
    ShowCellMenu(cell, at);
}

void Tmaindlg::SpeedButton6Click(QObject*)
{
    const std::string before = CurrentDir;
    opendlg->ShowModal();
    // Saved also when the folder stayed: the chooser's saved-folder edits
    // and the image-count choice reach the file this way.
    if (DirChosen)
        SaveSettings();
    if (CurrentDir == before)
        return;
    setCaption("Pixmoor!   [" + CurrentDir + "]");
    ReadGlyphNames();
    CurrentPage = 1;
    ShowPage();
}

void Tmaindlg::SpeedButton8Click(QObject*)
{
    aboutdlg->ShowModal();
}

void Tmaindlg::SpeedButton9Click(QObject*)
{
    close();
}

int Tmaindlg::SelectedGlyph() const
{
    const int cell = SelectedCell();
    if (cell == 0)
        return 0;
    const long long k = (static_cast<long long>(CurrentPage) - 1) * kGlyphsPerPage + cell;
    return k >= 1 && k <= GlyphCount ? int(k) : 0;
}

void Tmaindlg::GoToGlyph(int k)
{
    if (k < 1 || k > GlyphCount)
        return;
    const int page = (k - 1) / kGlyphsPerPage + 1;
    const int cell = (k - 1) % kGlyphsPerPage + 1;
    if (page == CurrentPage) {
        GlyphButtons[std::size_t(cell - 1)]->setDown(true);
        return;
    }
    CurrentPage = page;
    ShowPageSelecting(cell);
}

void Tmaindlg::ShowPageSelecting(int cell)
{
    std::exception_ptr failure;
    try {
        ShowPage();
    } catch (...) {
        // A glyph that failed to load is reported once the cell is selected.
        failure = std::current_exception();
    }
    GlyphButtons[std::size_t(cell - 1)]->setDown(true);
    if (failure)
        std::rethrow_exception(failure);
}

void Tmaindlg::StartIn(const std::string& folder, const std::string& file)
{
    // After LoadSettings, so that a first run's settings file holds what it
    // would hold without the command line.
    CurrentDir = folder;
    setCaption("Pixmoor!   [" + CurrentDir + "]");
    startFile_ = file;
}

int Tmaindlg::StartGlyph() const
{
    if (startFile_.empty())
        return 0;
    // The name as the folder holds it: the bytes given are the file's.
    for (int k = 0; k < GlyphCount; ++k)
        if (GlyphNames.diskName(std::size_t(k)) == startFile_)
            return k + 1;
    return 0;
}
