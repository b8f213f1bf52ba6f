// Unit2: the folder chooser (picks the shown folder by drive and directory or
// from the saved folders, and edits the saved folders), the shared state and
// the string-list helpers.
#include "app/folder_chooser/Unit2.h"

#include <QEvent>
#include <QWidget>

#include "ui/glyphs/resource_bitmap.h"

Topendlg* opendlg = nullptr;
bool DirChosen = false;
std::string CurrentDir;
std::vector<std::string> SavedDirs;

bool FindString(const std::string& S, const std::vector<std::string>& List, int& Index)
{
    Index = -1;
    for (std::size_t i = 0; i < List.size(); ++i) {
        if (List[i] == S)
            Index = int(i);
    }
    return Index >= 0;
}

void AddIfMissing(const std::string& S, std::vector<std::string>& List)
{
    int index;
    if (!FindString(S, List, index))
        List.push_back(S);
}

namespace {

TLabel* makeLabel(QWidget* parent, int left, int top, const std::string& caption)
{
    auto* label = new TLabel(parent);
    label->move(left, top);
    label->setCaption(caption);
    return label;
}

// Swallows the accelerator a label gets with its buddy: the labels are bound
// to no control as far as the keyboard goes, so Alt with the letter does
// nothing.
class InertAccelerators : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Shortcut; }
};

// The label names the control under it for assistive technology: as its
// buddy, the relation screen readers follow (and Qt's only way to show the
// underlined accelerator), and as its accessible name, which lists take
// from the control alone. "Sa&ved Dirs" gives "Saved Dirs".
void labelControl(TLabel* label, QWidget* control, InertAccelerators* inert)
{
    label->setBuddy(control);
    label->installEventFilter(inert);
    const QString text = label->text();
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        name += text[i];
    }
    control->setAccessibleName(name);
}

TBitBtn* makeButton(QWidget* parent, int left, int top, const std::string& caption)
{
    auto* button = new TBitBtn(parent);
    button->setGeometry(left, top, 89, 31);
    button->setCaption(caption);
    return button;
}

}  // namespace

Topendlg::Topendlg(QWidget* parent) : TForm(parent)
{
    setCaption("Select Directory");
    setFixedClientSize(551, 290);
    // Fixed, close box only, a dialog of the main window: a modal chooser
    // that could be minimised on its own would leave a main window that
    // takes no input.
    setBorderStyle(bsDialog);
    // An empty CurrentDir reads the working folder. When that folder is gone,
    // the process stands on the root from start-up, as it did when the
    // directory list was built with the chooser at start-up; the list itself
    // is now made only when the chooser is first shown.
    TDirectoryListBox::StandOnWorkingFolder();
    OnShow = [this](QObject* sender) { FormShow(sender); };
}

// The chooser stays hidden until the folder command, and its lists, drives,
// labels and buttons cost a start-up more than the main window's own
// controls do; nothing reads them before the chooser is shown, so they are
// made then, by its show handler.
void Topendlg::CreateControls()
{
    if (Label1)
        return;
    Label1 = makeLabel(this, 8, 5, "File List");

    DriveComboBox1 = new TDriveComboBox(this);
    DriveComboBox1->setGeometry(208, 179, 235, 19);
    DriveComboBox1->setItemHeight(13);

    FileListBox1 = new TFileListBox(this);
    FileListBox1->setGeometry(8, 19, 185, 261);
    FileListBox1->setMask("*.bmp");
    FileListBox1->setShowGlyphs(true);
    FileListBox1->setItemHeight(16);
    FileListBox1->setFocusPolicy(Qt::ClickFocus);

    FilterComboBox1 = new TFilterComboBox(this);
    FilterComboBox1->setGeometry(208, 219, 235, 21);
    FilterComboBox1->setItemHeight(13);

    ComboBox1 = new TComboBox(this);
    ComboBox1->setGeometry(208, 259, 235, 21);
    ComboBox1->setItemHeight(13);
    ComboBox1->setSorted(true);
    ComboBox1->AddItem(kCurrentDirectoryEntry);

    BitBtn1 = makeButton(this, 456, 250, "&Remove Dir");
    BitBtn1->setGlyph(loadResourceBitmap(QStringLiteral(":/images/removedir.bmp")));
    BitBtn1->setNumGlyphs(2);
    BitBtn2 = makeButton(this, 456, 19, "&OK");
    BitBtn2->setKind(bkOK);
    BitBtn3 = makeButton(this, 456, 51, "&Cancel");
    BitBtn3->setKind(bkCancel);
    BitBtn4 = makeButton(this, 456, 218, "&Save Dir");
    BitBtn4->setGlyph(loadResourceBitmap(QStringLiteral(":/images/savedir.bmp")));
    BitBtn4->setNumGlyphs(2);

    Label2 = makeLabel(this, 208, 5, "Current &Directory");
    Label3 = makeLabel(this, 208, 165, "Dri&ve");
    Label4 = makeLabel(this, 208, 205, "&File List Filter");
    Label5 = makeLabel(this, 208, 245, "Sa&ved Dirs");

    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->setGeometry(208, 19, 233, 142);
    DirectoryListBox1->setItemHeight(16);

    auto* inert = new InertAccelerators(this);
    labelControl(Label1, FileListBox1, inert);
    labelControl(Label2, DirectoryListBox1, inert);
    labelControl(Label3, DriveComboBox1, inert);
    labelControl(Label4, FilterComboBox1, inert);
    labelControl(Label5, ComboBox1, inert);

    // The links, once every control exists: the directory list leads the
    // file list and the drive selector, the filter selector gives the mask.
    DirectoryListBox1->setFileList(FileListBox1);
    DriveComboBox1->setDirList(DirectoryListBox1);
    DriveComboBox1->setTextCase(tcUpperCase);
    FilterComboBox1->setFilter("Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*");
    FilterComboBox1->setFileList(FileListBox1);

    QWidget::setTabOrder(DirectoryListBox1, DriveComboBox1);
    QWidget::setTabOrder(DriveComboBox1, FilterComboBox1);
    QWidget::setTabOrder(FilterComboBox1, ComboBox1);
    QWidget::setTabOrder(ComboBox1, BitBtn2);
    QWidget::setTabOrder(BitBtn2, BitBtn3);
    QWidget::setTabOrder(BitBtn3, BitBtn4);
    QWidget::setTabOrder(BitBtn4, BitBtn1);
    QWidget::setTabOrder(BitBtn1, FileListBox1);

    DriveComboBox1->OnChange = [this](QObject* sender) { DriveComboBox1Change(sender); };
    ComboBox1->OnChange = [this](QObject* sender) { ComboBox1Change(sender); };
    BitBtn1->OnClick = [this](QObject* sender) { BitBtn1Click(sender); };
    BitBtn2->OnClick = [this](QObject* sender) { BitBtn2Click(sender); };
    BitBtn3->OnClick = [this](QObject* sender) { BitBtn3Click(sender); };
    BitBtn4->OnClick = [this](QObject* sender) { BitBtn4Click(sender); };
}

void Topendlg::FormShow(QObject*)
{
    CreateControls();
    // The selector is refilled and DirChosen cleared before the directory
    // list is sent to CurrentDir, which fails when that folder is gone. The
    // error then leaves a dialog that is ready all the same: OK takes the
    // folder shown, and Cancel writes nothing. Done the other way round, a
    // stale DirChosen made Cancel save, and a selector with nothing chosen
    // made OK choose the root.
    DirChosen = false;
    if (ComboBox1->ItemCount() > 0)
        ComboBox1->ClearItems();
    ComboBox1->AddItem(kCurrentDirectoryEntry);
    for (const std::string& dir : SavedDirs)
        ComboBox1->AddItem(dir);
    int index;
    if (FindString(kCurrentDirectoryEntry, ComboBox1->Items(), index))
        ComboBox1->setItemIndex(index);

    if (!CurrentDir.empty())
        DirectoryListBox1->setDirectory(CurrentDir);
}

void Topendlg::BitBtn2Click(QObject*)
{
    DirChosen = true;
    // The separator is appended without a look at the last character, so
    // the root gives two of them.
    const std::string text = ComboBox1->Text();
    if (text != kCurrentDirectoryEntry)
        CurrentDir = text + '/';
    else
        CurrentDir = DirectoryListBox1->Directory() + '/';
    close();
}

void Topendlg::BitBtn3Click(QObject*)
{
    close();
}

void Topendlg::BitBtn4Click(QObject*)
{
    const std::string dir = DirectoryListBox1->Directory();
    AddIfMissing(dir, SavedDirs);
    int index;
    if (!FindString(dir, ComboBox1->Items(), index))
        ComboBox1->AddItem(dir);
}

void Topendlg::BitBtn1Click(QObject*)
{
    const std::string text = ComboBox1->Text();
    if (text == kCurrentDirectoryEntry)
        return;
    if (ComboBox1->ItemCount() < 2)
        return;
    int index;
    if (FindString(text, SavedDirs, index))
        SavedDirs.erase(SavedDirs.begin() + index);
    if (FindString(text, ComboBox1->Items(), index)) {
        ComboBox1->DeleteItem(index);
        if (FindString(kCurrentDirectoryEntry, ComboBox1->Items(), index))
            ComboBox1->setItemIndex(index);
    }
}

void Topendlg::ComboBox1Change(QObject*)
{
    const std::string text = ComboBox1->Text();
    if (text.empty() || text == kCurrentDirectoryEntry)
        return;
    DirectoryListBox1->setDirectory(text);
}

void Topendlg::DriveComboBox1Change(QObject*)
{
    DirectoryListBox1->setDrive(DriveComboBox1->Drive());
}
