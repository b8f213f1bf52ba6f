// The drive selector on QComboBox. Its items mirror drives_, which is what
// Drive() and the directory list's drive are reckoned from, so both always
// agree on which mount point holds a folder.
#include "ui/files/drive_combo_box.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>

#include <algorithm>

#include "core/files/drives.h"
#include "core/files/folders.h"
#include "core/text/letter_case.h"
#include "ui/forms/application.h"
#include "ui/files/directory_list_box.h"
#include "ui/text/shown_text.h"

using namespace pixmoor::fs;
using namespace pixmoor::ui;

namespace {

// A drive's picture, asked of the style only when it is first drawn or
// measured: the style renders every size of it from its images, and a
// selector that stays hidden, as the folder chooser's does until it opens,
// never needs it.
class DrivePictureEngine : public QIconEngine {
public:
    DrivePictureEngine(QWidget* owner, QStyle::StandardPixmap picture) : owner_(owner), picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Answered without the style, which would otherwise be asked as soon as
    // the item is added: every style has drive pictures, and one without
    // would leave an empty space where the picture goes, as a null icon does.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DrivePictureEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!made_) {
            QStyle* style = owner_ ? owner_->style() : QApplication::style();
            icon_ = style->standardIcon(picture_, nullptr, owner_);
            made_ = true;
        }
        return icon_;
    }

    QPointer<QWidget> owner_;
    QStyle::StandardPixmap picture_;
    QIcon icon_;
    bool made_ = false;
};

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setItemHeight(kDropDownItemHeight);
    fill();
    showDrive(driveOf(workingFolder()));
    // activated is the user's pick, also of the drive already shown: going
    // to its mount point is what picking a drive means here.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= ItemCount())
            return;
        const std::string drive = drives_[std::size_t(index)].mountPoint;
        runHandler([this, drive] {
            go(drive);
            if (OnChange)
                OnChange(this);
        });
    });
}

TDriveComboBox::~TDriveComboBox()
{
    if (dirList_)
        dirList_->unlinkDriveCombo(this);
}

void TDriveComboBox::setDrive(const std::string& drive)
{
    const bool listed = std::any_of(drives_.begin(), drives_.end(),
                                    [&](const DriveInfo& d) { return d.mountPoint == drive; });
    if (!listed || drive == drive_)
        return;
    go(drive);
    if (OnChange)
        OnChange(this);
}

void TDriveComboBox::setDirList(TDirectoryListBox* list)
{
    if (dirList_ == list)
        return;
    if (dirList_)
        dirList_->unlinkDriveCombo(this);
    dirList_ = list;
    if (dirList_) {
        dirList_->linkDriveCombo(this);
        showDrive(driveOf(dirList_->Directory()));
    }
}

void TDriveComboBox::setItemHeight(int height)
{
    if (height < 1)
        return;
    setPopupItemHeight(*this, height);
    const int picture = std::clamp(height - 1, 1, 16);
    setIconSize(QSize(picture, picture));
}

void TDriveComboBox::setTextCase(TTextCase textCase)
{
    if (textCase == textCase_)
        return;
    textCase_ = textCase;
    for (int i = 0; i < ItemCount(); ++i)
        setItemText(i, pixmoor::shownText(entryText(drives_[std::size_t(i)])));
}

void TDriveComboBox::Update()
{
    fill();
    showDrive(dirList_ ? driveOf(dirList_->Directory()) : driveOf(drive_));
}

std::string TDriveComboBox::ItemText(int index) const
{
    return index >= 0 && index < ItemCount() ? entryText(drives_[std::size_t(index)]) : std::string();
}

std::string TDriveComboBox::ItemDrive(int index) const
{
    return index >= 0 && index < ItemCount() ? drives_[std::size_t(index)].mountPoint : std::string();
}

std::string TDriveComboBox::driveOf(const std::string& folder) const
{
    return driveOfFolder(folder, drives_);
}

void TDriveComboBox::showPopup()
{
    // Media come and go: the list opens on what is mounted now.
    Update();
    applyPopupItemHeight(*this);
    QComboBox::showPopup();
}

void TDriveComboBox::followDirList()
{
    if (!dirList_)
        return;
    const std::string drive = driveOf(dirList_->Directory());
    if (drive == drive_)
        return;
    showDrive(drive);
    if (OnChange)
        OnChange(this);
}

void TDriveComboBox::fill()
{
    drives_ = mountedDrives();
    clear();
    for (const DriveInfo& drive : drives_) {
        QStyle::StandardPixmap picture = QStyle::SP_DriveHDIcon;
        if (drive.kind == DriveKind::Network)
            picture = QStyle::SP_DriveNetIcon;
        else if (drive.kind == DriveKind::CdRom)
            picture = QStyle::SP_DriveCDIcon;
        else if (drive.kind == DriveKind::Removable)
            picture = QStyle::SP_DriveFDIcon;
        addItem(QIcon(new DrivePictureEngine(this, picture)), pixmoor::shownText(entryText(drive)));
    }
}

void TDriveComboBox::showDrive(const std::string& drive)
{
    const auto found = std::find_if(drives_.begin(), drives_.end(),
                                    [&](const DriveInfo& d) { return d.mountPoint == drive; });
    if (found == drives_.end())
        return;
    drive_ = drive;
    setCurrentIndex(int(found - drives_.begin()));
}

void TDriveComboBox::go(const std::string& drive)
{
    const std::string before = drive_;
    showDrive(drive);
    if (!dirList_)
        return;
    try {
        dirList_->setDirectory(drive);
    } catch (...) {
        // The list stayed where it was; so does the selector, rather than
        // name a drive the list is not on.
        showDrive(before);
        throw;
    }
}

std::string TDriveComboBox::entryText(const DriveInfo& drive) const
{
    if (drive.label.empty())
        return drive.mountPoint;
    const std::string label =
        textCase_ == tcUpperCase ? pixmoor::upperCaseAscii(drive.label) : pixmoor::lowerCaseAscii(drive.label);
    return drive.mountPoint + " [" + label + "]";
}
