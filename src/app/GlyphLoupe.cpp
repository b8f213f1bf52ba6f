// The glyph inspector window. It reads its file with the core's loader and
// draws every look with the core's drawing rules at a grid cell's size, so
// what it shows is what the grid shows, pixel for pixel. It never touches
// the grid: the main window tells it what to show.
#include "app/GlyphLoupe.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/LoupeViews.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_strip.h"
#include "core/settings/profile_file.h"
#include "core/text/errors.h"
#include "ui/forms/application.h"
#include "ui/forms/message_box.h"
#include "ui/glyphs/glyph_image.h"
#include "ui/text/clipboard.h"
#include "ui/text/file_url.h"
#include "ui/text/shown_text.h"

// Shows one bitmap file enlarged, as its whole strip and in the looks of a button cell, beside a
// list of facts about it. inspect() names the file and reload() reads it and sets status_, on
// which the other methods depend: bitmap_ is used as a picture only under Status::Picture. Changes
// of file, count, colours or scale end in redraw(), which hands bitmap_, count_ and scale_ to the
// views. Copying, saving and dragging take their image from picture(). A change on disk starts a
// timer that leads back to reload(), and the window's place is kept in a settings file.
std::function<std::string(QWidget*, const std::string&)> GlyphLoupe::SaveFileChooser;

namespace {

constexpr int kDefaultWidth = 860;
constexpr int kDefaultHeight = 620;
constexpr int kMinWidth = 360;
constexpr int kMinHeight = 260;
// Bounds the sizes and places read back from the settings file, so that a damaged number there
// cannot ask for an absurd window.
constexpr int kMaxSide = 16384;

// Matches by prefix, since Qt has more than one Wayland platform name, such as wayland-egl.
// restorePlace() and savePlace() both ask this, so a place that means nothing is neither used nor
// written.
bool compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A path as Qt names files, or empty where Qt's text cannot carry its bytes
// back to the same file.
QString qtPath(const std::string& bytes)
{
    // Decodes and encodes again, then compares bytes. A name that is not valid in the file
    // system's encoding comes back changed and gives an empty path, which watch() skips rather
    // than watching some other file.
    const QString path = QFile::decodeName(QByteArray::fromStdString(bytes));
    return QFile::encodeName(path).toStdString() == bytes ? path : QString();
}

// The folder of "/a/b.bmp" is "/a", that of "/b.bmp" is "/" and not an empty string, and a bare
// "b.bmp" gives ".".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string colourText(pixmoor::Rgb c)
{
    char text[40];
    // For example 0xFF8000 becomes "#FF8000 (255, 128, 0)". The masks drop bits above the low 24,
    // so the longest text has 23 characters and fits the buffer.
    std::snprintf(text, sizeof text, "#%06X (%u, %u, %u)", unsigned(c & 0xFFFFFF), unsigned((c >> 16) & 0xFF),
                  unsigned((c >> 8) & 0xFF), unsigned(c & 0xFF));
    return text;
}

std::string bytesText(std::uint64_t n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Gives a number only when the whole stored text is one that fits an int. A missing key, "12x", a
// leading space or an overflowing value gives nullopt, which restorePlace() treats as not stored.
// Negative numbers are accepted, as a window may stand left of or above the origin.
std::optional<int> storedNumber(const std::string& file, const char* key)
{
    const std::string text = pixmoor::readProfileString(file, GlyphLoupe::kSettingsSection, key, "");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Written only when it differs, so a window closed where it was opened
// leaves the file alone.
void storeNumber(const std::string& file, const char* key, int value)
{
    // A missing or unreadable entry is nullopt, which differs from any value, so it is written
    // too.
    if (storedNumber(file, key) != value)
        pixmoor::writeProfileString(file, GlyphLoupe::kSettingsSection, key, std::to_string(value));
}

// The row of the look the grid shows the glyph in. The pointer comes and
// goes unwatched, so the up look is marked, never the hot one.
int lookIndex(std::optional<pixmoor::ButtonLook> look)
{
    // No look gives -1. The rows follow kInspectedLooks, where row 1 is the hot look passed over
    // here; a change of order in that table has to be made in these numbers as well.
    if (!look)
        return -1;
    switch (*look) {
    case pixmoor::ButtonLook::Up:
        return 0;
    case pixmoor::ButtonLook::Pressed:
        return 2;
    case pixmoor::ButtonLook::Selected:
        return 3;
    case pixmoor::ButtonLook::Disabled:
        return 4;
    }
    return -1;
}

}  // namespace

GlyphLoupe::GlyphLoupe(QWidget* parent) : TForm(parent)
{
    // A window of today's desktop: the desktop's own font, not the classic
    // windows' measured one, and a place of its own.
    setFont(QApplication::font());
    setPosition(poDesigned);
    setFollowsMainWindow(true);
    setCaption("Glyph Inspector");
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);
    // Set before the redraw() at the end of the constructor, which passes the face colour to the
    // looks view even with no picture loaded.
    colors_ = buttonColors(palette());

    auto* scaleLabel = new QLabel(QStringLiteral("&Enlargement:"), this);
    scaleBox_ = new QSpinBox(this);
    scaleBox_->setRange(pixmoor::kMinScale, pixmoor::kMaxScale);
    scaleBox_->setSuffix(QStringLiteral(" x"));
    scaleBox_->setAccessibleName(QStringLiteral("Enlargement"));
    scaleBox_->setToolTip(QStringLiteral("Ctrl+wheel, Ctrl++ and Ctrl+- change it"));
    scaleLabel->setBuddy(scaleBox_);
    auto* fitButton = new QPushButton(QStringLiteral("&Fit"), this);
    fitButton->setAccessibleDescription(QStringLiteral("The largest enlargement that fits (Ctrl+0)"));
    copyButton_ = new QPushButton(QStringLiteral("&Copy Picture"), this);
    copyButton_->setMenu(pictureMenu(&GlyphLoupe::copyPicture));
    saveButton_ = new QPushButton(QStringLiteral("&Save Picture As..."), this);
    saveButton_->setMenu(pictureMenu(&GlyphLoupe::savePictureAs));

    auto* bar = new QHBoxLayout;
    bar->addWidget(scaleLabel);
    bar->addWidget(scaleBox_);
    bar->addWidget(fitButton);
    bar->addStretch(1);
    bar->addWidget(copyButton_);
    bar->addWidget(saveButton_);

    messageLabel_ = new QLabel(this);
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    messageLabel_->setAccessibleName(QStringLiteral("Problem"));
    messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Takes the focus so that the message can be reached, selected and copied with the keyboard
    // alone.
    messageLabel_->setFocusPolicy(Qt::StrongFocus);
    messageLabel_->hide();

    // The views and the heading are made without a parent. The layout gives them to the pictures
    // widget, and the scroll area takes that widget over, so none of them is deleted by hand.
    strip_ = new LoupeStripView;
    looks_ = new LoupeLooksView;
    auto* looksHeading = new QLabel(QStringLiteral("Looks in a grid cell"));
    QFont heading = looksHeading->font();
    heading.setBold(true);
    looksHeading->setFont(heading);
    auto* pictures = new QWidget;
    auto* picturesLayout = new QVBoxLayout(pictures);
    picturesLayout->addWidget(strip_, 0, Qt::AlignLeft);
    picturesLayout->addWidget(looksHeading);
    picturesLayout->addWidget(looks_, 0, Qt::AlignLeft);
    picturesLayout->addStretch(1);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(pictures);
    scroll_->setWidgetResizable(true);
    // Without this the scroll area would be a tab stop of its own beside the strip, which handles
    // the keys.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAccessibleName(QStringLiteral("Pictures"));

    factsList_ = new QTreeWidget(this);
    factsList_->setColumnCount(2);
    factsList_->setHeaderLabels({QStringLiteral("Fact"), QStringLiteral("Value")});
    factsList_->setRootIsDecorated(false);
    factsList_->setAccessibleName(QStringLiteral("Facts"));
    factsList_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(scroll_);
    splitter->addWidget(factsList_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // Starts the panes at 516 and 344 pixels; the stretch factors then share out later changes of
    // width 3 to 1.
    splitter->setSizes({kDefaultWidth * 3 / 5, kDefaultWidth * 2 / 5});

    pointerLabel_ = new QLabel(this);
    pointerLabel_->setTextFormat(Qt::PlainText);
    pointerLabel_->setAccessibleName(QStringLiteral("Pixel under the pointer"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(messageLabel_);
    layout->addWidget(splitter, 1);
    layout->addWidget(pointerLabel_);

    setTabOrder(scaleBox_, fitButton);
    setTabOrder(fitButton, copyButton_);
    setTabOrder(copyButton_, saveButton_);
    setTabOrder(saveButton_, messageLabel_);
    setTabOrder(messageLabel_, strip_);
    setTabOrder(strip_, factsList_);

    // Choosing a number by hand ends fitting. setScale() may allow less than was asked, and
    // redraw() then puts the allowed value back in the box: 40 typed where 32 is the greatest
    // shows 32.
    connect(scaleBox_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != scale_) {
            fitting_ = false;
            setScale(value);
        }
    });
    connect(fitButton, &QPushButton::clicked, this, [this] { fitScale(); });
    connect(strip_, &LoupeStripView::zoomBy, this, &GlyphLoupe::zoomBy);
    connect(looks_, &LoupeLooksView::zoomBy, this, &GlyphLoupe::zoomBy);
    connect(strip_, &LoupeStripView::pixelPointed, this, &GlyphLoupe::pointAt);
    connect(strip_, &LoupeStripView::dragStarted, this, [this] { runHandler([this] { startDrag(); }); });

    // Every binding of a standard key: Close is Ctrl+W as well as Ctrl+F4.
    auto shortcut = [this](const QList<QKeySequence>& keys, auto action) {
        // The window context lets the keys work whichever child has the focus.
        auto* s = new QShortcut(this);
        s->setKeys(keys);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, action] { runHandler([this, action] { action(); }); });
    };
    auto bindings = [](QKeySequence::StandardKey key, QList<QKeySequence> more = {}) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        // Adds the extra keys only where the platform's own list lacks them, so that no key is
        // listed twice for one shortcut.
        for (const QKeySequence& k : more)
            if (!keys.contains(k))
                keys.append(k);
        return keys;
    };
    shortcut(bindings(QKeySequence::Close, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}),
             [this] { close(); });
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    shortcut(bindings(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
             [this] { zoomBy(1); });
    shortcut(bindings(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}), [this] { zoomBy(-1); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { fitScale(); });
    shortcut(bindings(QKeySequence::Copy), [this] { copyPicture(-1); });

    // Each change starts the timer afresh, so a file written in many small steps is read once,
    // after kSettleMs without a further change, and not at every step.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { runHandler([this] { reload(); }); });
    auto changed = [this](const QString&) { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);

    // No pixel is pointed at yet; this also gives the pointer label its first text.
    pointAt(-1, -1);
    redraw();
}

GlyphLoupe::~GlyphLoupe()
{
    // A window closed earlier has already saved its place in hideEvent(). One destroyed while
    // still showing must save it here, because once this destructor is done the base class can no
    // longer reach the override of hideEvent().
    if (isVisible())
        savePlace();
}

// Builds the same menu for copying and saving; the action is the method to call with the chosen
// index. Index -1 stands for the whole strip and 0 upwards for a row of kInspectedLooks, the
// numbering that picture() reads.
QMenu* GlyphLoupe::pictureMenu(void (GlyphLoupe::*action)(int))
{
    auto* menu = new QMenu(this);
    auto add = [this, menu, action](const QString& text, int index) {
        QAction* item = menu->addAction(text);
        // The action and index are captured by value because the connection outlives this call.
        connect(item, &QAction::triggered, this, [this, action, index] { runHandler([&] { (this->*action)(index); }); });
    };
    add(QStringLiteral("S&trip"), -1);
    for (int i = 0; i < kInspectedLookCount; ++i)
        add(QStringLiteral("&%1 Look").arg(QString::fromLatin1(kInspectedLooks[i].name)), i);
    return menu;
}

void GlyphLoupe::inspect(const std::string& path, const std::string& name, const std::string& choice, int count)
{
    // Held as a whole path: the working folder an empty folder stands for
    // moves with the folder chooser.
    std::string whole = path;
    // A path not starting with a slash is joined to the working folder as it is now. If that
    // folder cannot be read the path stays relative. The slash test matters in the root folder,
    // where "/" and "a.bmp" must give "/a.bmp".
    if (whole.empty() || whole.front() != '/') {
        std::error_code error;
        const std::string here = std::filesystem::current_path(error).string();
        if (!error)
            whole = here + (here.ends_with('/') ? "" : "/") + whole;
    }
    path_ = whole;
    name_ = name;
    choice_ = choice;
    // Set before reload(), because recount() starts from this count and keeps it when there is no
    // ImageCountRule.
    count_ = pixmoor::applyImageCount(1, count);
    // A pixel pointed at in the former file says nothing about this one, and reload() would
    // otherwise point at it again.
    pointed_.reset();
    setCaption(name_ + " - Glyph Inspector");
    reload();
}

void GlyphLoupe::setCountChoice(const std::string& choice)
{
    choice_ = choice;
    // With no picture there is no size to count from. The choice is kept, and reload() applies it
    // once the file can be read.
    if (status_ != Status::Picture)
        return;
    recount();
    redraw();
    showFacts();
}

void GlyphLoupe::setGridLook(std::optional<pixmoor::ButtonLook> look)
{
    gridLook_ = look;
    looks_->setGridLook(lookIndex(gridLook_));
}

void GlyphLoupe::setButtonColors(const pixmoor::ButtonColors& colors)
{
    colors_ = colors;
    redraw();
}

void GlyphLoupe::reload()
{
    // A reload still waiting on the timer is covered by this one.
    settle_.stop();
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined gives false and is told
    // as missing.
    const bool there = std::filesystem::exists(std::filesystem::path(path_), error);
    // Emptied before the load, so that a failed load leaves neither the old picture nor its facts
    // behind.
    bitmap_ = {};
    facts_ = {};
    if (!there) {
        status_ = Status::Missing;
        message_ = "The file is not there any more. It shows again once it is written back.";
    } else {
        try {
            pixmoor::DecodedBitmap decoded = pixmoor::loadBitmapFileWithFacts(path_);
            bitmap_ = std::move(decoded.bitmap);
            facts_ = decoded.facts;
            status_ = Status::Picture;
            message_.clear();
            // Comes after bitmap_ is set, since the count may depend on the picture's width and
            // height.
            recount();
        } catch (const pixmoor::Error& failure) {
            // A file half written, or one no bitmap can be made of: told
            // here, as the grid would tell it, and read again when it changes.
            status_ = Status::Broken;
            message_ = failure.what();
            // The loader threw before handing over any facts, so the size is asked of the file
            // system. On failure file_size() returns the largest possible number, which the next
            // lines turn into 0.
            facts_.fileSize = std::filesystem::file_size(std::filesystem::path(path_), error);
            if (error)
                facts_.fileSize = 0;
        }
    }
    // Worked out after recount(), as the strip's size depends on count_, and before redraw(), so
    // that the picture is drawn once at its final scale.
    if (fitting_ && status_ == Status::Picture)
        scale_ = fittingScaleNow();
    redraw();
    showFacts();
    // The new picture may be smaller or gone. pointAt() checks the old position again and drops it
    // if it is outside, and otherwise shows the colour now there.
    if (pointed_)
        pointAt(pointed_->first, pointed_->second);
    watch();
    emit refreshed();
}

void GlyphLoupe::watch()
{
    // A file replaced by a rename is a new file the watcher does not follow:
    // its folder's change brings the inspector here, to watch it again.
    const QString file = qtPath(path_);
    const QString folder = qtPath(folderOf(path_));
    std::error_code error;
    const bool there = std::filesystem::exists(std::filesystem::path(path_), error);
    // files() returns a copy, so removing paths inside the loop is sound. The path of a missing
    // file is dropped as well, so that it is added afresh when the file is back.
    for (const QString& watched : watcher_.files())
        if (watched != file || !there)
            watcher_.removePath(watched);
    for (const QString& watched : watcher_.directories())
        if (watched != folder)
            watcher_.removePath(watched);
    if (there && !file.isEmpty() && !watcher_.files().contains(file))
        watcher_.addPath(file);
    // Adds only a folder that exists and is not yet watched. The folder stays watched while the
    // file is missing, which is how its return is noticed.
    if (!folder.isEmpty() && !watcher_.directories().contains(folder) &&
        std::filesystem::is_directory(std::filesystem::path(folderOf(path_)), error))
        watcher_.addPath(folder);
}

void GlyphLoupe::recount()
{
    if (!ImageCountRule)
        return;
    // The present count goes in as well as the rule's answer, because an answer that gives no
    // usable count leaves the one before in force, as the "Auto" line in factLines() tells.
    count_ = pixmoor::applyImageCount(count_, ImageCountRule(choice_, bitmap_.height, bitmap_.width));
}

void GlyphLoupe::setScale(int scale)
{
    // The greatest scale depends on the size of the picture, so that a large bitmap is not
    // enlarged beyond what largestScale() allows. With no picture the general limit holds.
    const int greatest = status_ == Status::Picture ? pixmoor::largestScale(bitmap_.width, bitmap_.height)
                                                    : pixmoor::kMaxScale;
    scale_ = std::clamp(scale, pixmoor::kMinScale, greatest);
    redraw();
}

void GlyphLoupe::zoomBy(int steps)
{
    // Zooming by hand ends fitting; otherwise the next resize would undo the user's choice.
    fitting_ = false;
    setScale(scale_ + steps);
}

void GlyphLoupe::fitScale()
{
    // Stays in force after this call: resizeEvent(), showEvent() and reload() go on fitting until
    // a scale is chosen by hand.
    fitting_ = true;
    setScale(fittingScaleNow());
}

int GlyphLoupe::fittingScaleNow() const
{
    // With nothing to measure the scale is left as it is.
    if (status_ != Status::Picture || bitmap_.empty())
        return scale_;
    // The strip, labels and all, across the pictures' pane and in half its
    // height: the looks below it take the rest.
    const QSize area = scroll_->viewport()->size() - QSize(24, 0);
    // Tries scales from the greatest down, so the first that fits is the largest. A viewport of
    // 524 x 400 leaves 500 across and 200 down for the strip. If none fits, the loop ends at
    // kMinScale, and the scroll area shows the rest.
    int scale = pixmoor::largestScale(bitmap_.width, bitmap_.height);
    for (; scale > pixmoor::kMinScale; --scale) {
        const QSize need = strip_->sizeFor(bitmap_.width, bitmap_.height, count_, scale);
        if (need.width() <= area.width() && need.height() <= area.height() / 2)
            break;
    }
    return scale;
}

void GlyphLoupe::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    // Redraws only for a new scale; most small steps of a drag at the window's edge leave it the
    // same.
    if (fitting_ && status_ == Status::Picture) {
        const int fit = fittingScaleNow();
        if (fit != scale_)
            setScale(fit);
    }
}

pixmoor::CellPicture GlyphLoupe::lookPicture(int index) const
{
    // An index outside the table gives an empty cell. The cell is drawn at its true size here;
    // enlarging is left to the views and to picture().
    if (index < 0 || index >= kInspectedLookCount)
        return {};
    const InspectedLook& look = kInspectedLooks[index];
    return pixmoor::drawButtonCell(bitmap_, count_, look.look, look.hot, kCellSide, kCellSide, colors_, true);
}

void GlyphLoupe::redraw()
{
    const bool picture = status_ == Status::Picture;
    // Clamped again because a new file may allow less than the scale chosen for the last one.
    if (picture)
        scale_ = std::clamp(scale_, pixmoor::kMinScale, pixmoor::largestScale(bitmap_.width, bitmap_.height));
    {
        // The box follows scale_ here. Its signals are held back so that this is not handled as a
        // number chosen by the user.
        const QSignalBlocker quiet(scaleBox_);
        scaleBox_->setValue(scale_);
    }
    strip_->setStrip(picture ? &bitmap_ : nullptr, count_, scale_);
    std::vector<pixmoor::CellPicture> looks;
    if (picture)
        for (int i = 0; i < kInspectedLookCount; ++i)
            looks.push_back(lookPicture(i));
    looks_->setLooks(std::move(looks), scale_, colors_.face);
    // Marked again after setLooks(), since the rows have just been replaced.
    looks_->setGridLook(lookIndex(gridLook_));
    messageLabel_->setText(pixmoor::shownText(message_));
    messageLabel_->setVisible(!message_.empty());
    strip_->setEnabled(picture);
}

// The list grows with what is known: nothing before a file is named, no size for a missing file,
// no picture facts for a broken one. The early returns also guard the divisions and pixel reads
// further down, so a new line belongs below the return that makes its values valid.
std::vector<std::pair<std::string, std::string>> GlyphLoupe::factLines() const
{
    std::vector<std::pair<std::string, std::string>> lines;
    if (status_ == Status::Nothing)
        return lines;
    lines.emplace_back("Name", name_);
    lines.emplace_back("Path", path_);
    if (status_ == Status::Missing) {
        lines.emplace_back("File", "not there");
        return lines;
    }
    lines.emplace_back("File size", bytesText(facts_.fileSize));
    if (status_ == Status::Broken) {
        lines.emplace_back("Problem", message_);
        return lines;
    }
    const pixmoor::BitmapFacts& f = facts_;
    lines.emplace_back("Width x height", std::to_string(f.width) + " x " + std::to_string(f.height) + " pixels");
    if (f.headerKind == pixmoor::BitmapHeaderKind::None)
        return lines;
    lines.emplace_back("Bits per pixel", std::to_string(f.bitsPerPixel));
    lines.emplace_back("Compression", pixmoor::compressionText(f));
    lines.emplace_back("Header", pixmoor::headerKindText(f));
    lines.emplace_back("Palette entries", f.paletteEntries ? std::to_string(f.paletteEntries) : "none");
    lines.emplace_back("Row order", f.topDown ? "top-down" : "bottom-up");
    std::string pixels = bytesText(f.pixelBytes);
    // The test also keeps the subtraction of the two sizes from going below zero. With 512 bytes
    // needed and 500 there, the line reads "500 bytes, 12 bytes short: the rest reads as zero
    // bits".
    if (f.pixelBytesNeeded > f.pixelBytes)
        pixels += ", " + bytesText(f.pixelBytesNeeded - f.pixelBytes) + " short: the rest reads as zero bits";
    lines.emplace_back("Pixel data", pixels);
    if (bitmap_.empty())
        return lines;
    // The height cannot be zero here, as an empty bitmap has returned above. A strip of 64 x 16
    // gives 4; one of 10 x 16 gives 0, for which the present count stays.
    const int autoCount = bitmap_.width / bitmap_.height;
    std::string autoText = std::to_string(autoCount);
    if (autoCount > pixmoor::kMaxImageCount)
        autoText += ", drawn as " + std::to_string(pixmoor::kMaxImageCount);
    else if (autoCount < 1)
        autoText += ": a cell keeps the count it had";
    lines.emplace_back("\"Auto\" image count", autoText);
    // Whole division leaves a rest: 70 columns in 4 images make 17 each, 68 in all, so 2 columns
    // at the right belong to no image.
    const int imageWidth = bitmap_.width / count_;
    std::string shown = std::to_string(count_) + (count_ == 1 ? " image of " : " images of ") +
                        std::to_string(imageWidth) + " x " + std::to_string(bitmap_.height);
    if (const int rest = bitmap_.width - imageWidth * count_)
        shown += "; " + std::to_string(rest) + " columns at the right never shown";
    lines.emplace_back("Images drawn", shown);
    lines.emplace_back("Key colour", colourText(bitmap_.at(0, bitmap_.height - 1)));
    return lines;
}

void GlyphLoupe::showFacts()
{
    factsList_->clear();
    for (const auto& [fact, value] : factLines()) {
        auto* item = new QTreeWidgetItem(factsList_, QStringList{pixmoor::shownText(fact), pixmoor::shownText(value)});
        // Found by its text, so a change of this label in factLines() has to be made here too. The
        // row exists only for a bitmap that is not empty, which keeps the pixel read below in
        // range.
        if (fact == "Key colour") {
            // Made again only for another colour: a file rewritten a
            // thousand times keeps one picture of its swatch.
            const pixmoor::Rgb key = bitmap_.at(0, bitmap_.height - 1) & 0xFFFFFF;
            if (swatch_.isNull() || swatchColour_ != key) {
                QPixmap swatch(16, 16);
                swatch.fill(QColor::fromRgb(key));
                QPainter frame(&swatch);
                frame.setPen(palette().color(QPalette::WindowText));
                // An outline drawn with a one pixel pen reaches one past the given width and
                // height, so 15 covers the edge of the 16 pixel square.
                frame.drawRect(0, 0, 15, 15);
                // The painter must be finished with the pixmap before the icon takes it.
                frame.end();
                swatch_ = QIcon(swatch);
                swatchColour_ = key;
            }
            item->setIcon(1, swatch_);
        }
        item->setToolTip(1, pixmoor::plainToolTip(value));
    }
    factsList_->resizeColumnToContents(0);
}

// A position outside the picture clears the pointed pixel, so -1, -1 serves to say that nothing is
// pointed at. Whatever pointed_ holds after this lies inside bitmap_, and pointerText() reads the
// pixel relying on that.
void GlyphLoupe::pointAt(int x, int y)
{
    if (status_ != Status::Picture || x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height)
        pointed_.reset();
    else
        pointed_ = std::make_pair(x, y);
    pointerLabel_->setText(pixmoor::shownText(pointerText()));
}

std::string GlyphLoupe::pointerText() const
{
    if (!pointed_)
        return status_ == Status::Picture ? "Point at the enlarged picture, or move over it with the arrow keys, "
                                            "to read a pixel."
                                          : "";
    const auto [x, y] = *pointed_;
    std::string text = "x " + std::to_string(x) + ", y " + std::to_string(y) + ": " + colourText(bitmap_.at(x, y));
    const int imageWidth = bitmap_.width / count_;
    // In a strip 70 wide with 4 images of 17, columns 68 and 69 lie past the last image. The test
    // for a zero width comes first and also guards the division below, for a strip with fewer
    // columns than images.
    if (imageWidth <= 0 || x >= imageWidth * count_)
        return text + ", in columns no look shows";
    // Images count from 0: with a width of 17, column 40 lies in image 2.
    const int image = x / imageWidth;
    if (pixmoor::keyColoured(bitmap_, count_, x, y))
        return text + ", transparent (the key colour of image " + std::to_string(image) + ")";
    return text + ", drawn (image " + std::to_string(image) + ")";
}

// A negative index gives the whole strip, others one look, both at the scale on show. Without a
// picture the result is a null image, which copyPicture() and savePicture() test for.
QImage GlyphLoupe::picture(int index) const
{
    if (status_ != Status::Picture)
        return {};
    if (index < 0)
        return pictureImage(pixmoor::enlarged(pixmoor::opaquePicture(bitmap_), scale_));
    return pictureImage(pixmoor::enlarged(lookPicture(index), scale_));
}

void GlyphLoupe::copyPicture(int index)
{
    const QImage image = picture(index);
    // Returning here leaves what the clipboard already holds in place.
    if (image.isNull())
        return;
    Clipboard().setImage(image);
}

bool GlyphLoupe::savePicture(int index, const std::string& file) const
{
    const QImage image = picture(index);
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory first, so that a failed encoding does not empty a file that is already
    // there.
    if (!image.save(&buffer, "PNG"))
        return false;
    // Written by its bytes, so a name Qt's text cannot carry is written too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.constData(), png.size());
    // Closed before the result is tested, because the last bytes may be written only now and a
    // full disk may show only here. A file that could not be opened also ends in false.
    out.close();
    return bool(out);
}

void GlyphLoupe::savePictureAs(int index)
{
    if (status_ != Status::Picture)
        return;
    std::string base = name_;
    // Cuts the extension but leaves a name whose only dot comes first, such as ".bmp", whole.
    // "Open.bmp" saved as the strip is suggested as "open-strip.png".
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0)
        base.resize(dot);
    base += index < 0 ? std::string("-strip") : "-" + std::string(kInspectedLooks[index].name);
    // Changes only the letters A to Z, byte by byte, so the bytes of other characters in a UTF-8
    // name stay intact.
    std::transform(base.begin(), base.end(), base.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    const std::string suggested = folderOf(path_) + "/" + base + ".png";
    std::string file;
    // When set, this stands in for the file dialog. An empty answer from either means cancelled,
    // and nothing is written or reported.
    if (SaveFileChooser) {
        file = SaveFileChooser(this, suggested);
    } else {
        const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture As"),
                                                            pixmoor::shownText(suggested),
                                                            QStringLiteral("PNG pictures (*.png)"));
        file = chosen.isEmpty() ? std::string() : pixmoor::bytesOf(chosen);
    }
    if (file.empty())
        return;
    if (!savePicture(index, file))
        MessageDlg("Cannot save the picture to " + file, TMsgDlgType::mtError);
}

// Offers both the file itself, as a URL, and the enlarged strip as an image, so that the target
// can take whichever it understands. The caller owns the result; startDrag() passes it on to the
// QDrag.
QMimeData* GlyphLoupe::dragData() const
{
    auto* data = new QMimeData;
    data->setUrls({pixmoor::fileUrl(path_)});
    data->setImageData(picture(-1));
    return data;
}

void GlyphLoupe::startDrag()
{
    if (status_ != Status::Picture)
        return;
    auto* drag = new QDrag(strip_);
    drag->setMimeData(dragData());
    const QImage image = picture(-1);
    // Only a large picture is scaled down, keeping its shape: 640 x 160 is dragged as 128 x 32.
    // The data dropped keeps its full size.
    drag->setPixmap(QPixmap::fromImage(image.width() > 128 || image.height() > 128
                                           ? image.scaled(128, 128, Qt::KeepAspectRatio)
                                           : image));
    drag->exec(Qt::CopyAction);
}

void GlyphLoupe::setVisible(bool visible)
{
    // The place is restored once in the window's life, before the first show, so that it does not
    // appear elsewhere and jump. Later shows leave it where the user put it.
    if (visible && !isVisible() && !placed_) {
        placed_ = true;
        restorePlace();
        // The picture is what the window is for: the keys that walk its
        // pixels work at once.
        strip_->setFocus();
    }
    TForm::setVisible(visible);
}

void GlyphLoupe::restorePlace()
{
    const std::optional<int> width = settingsFile_.empty() ? std::nullopt : storedNumber(settingsFile_, "Width");
    const std::optional<int> height = settingsFile_.empty() ? std::nullopt : storedNumber(settingsFile_, "Height");
    // Width and height are used only as a pair and only within the limits; otherwise the default
    // size from the constructor stands.
    if (width && height && *width >= kMinWidth && *height >= kMinHeight && *width <= kMaxSide && *height <= kMaxSide)
        resize(*width, *height);
    // Where a compositor places every window, a place asked for means nothing.
    if (compositorPlacesWindows())
        return;
    const std::optional<int> left = settingsFile_.empty() ? std::nullopt : storedNumber(settingsFile_, "Left");
    const std::optional<int> top = settingsFile_.empty() ? std::nullopt : storedNumber(settingsFile_, "Top");
    if (left && top && std::abs(*left) <= kMaxSide && std::abs(*top) <= kMaxSide) {
        move(*left, *top);
        return;
    }
    // Beside the main window, on its right, kept on its screen.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    const QRect beside = main->frameGeometry();
    // right() is the last column inside the frame, so adding 9 leaves a gap of 8 pixels.
    QPoint place(beside.right() + 9, beside.top());
    if (const QScreen* screen = main->screen()) {
        const QRect area = screen->availableGeometry();
        // Pulls the window back so that its right edge stays on the screen. On a screen 1920 wide
        // starting at 0, a place of 1508 for a frame of 860 becomes 1060. The outer max() wins for
        // a window wider than the screen, so its left edge stays in view.
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frameGeometry().width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frameGeometry().height())));
    }
    move(place);
}

void GlyphLoupe::savePlace() const
{
    if (settingsFile_.empty())
        return;
    // A maximised or full-screen window reports the screen's size, so the size it would return to
    // is stored instead.
    const QRect normal = (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? normalGeometry() : geometry();
    storeNumber(settingsFile_, "Width", normal.width());
    storeNumber(settingsFile_, "Height", normal.height());
    if (compositorPlacesWindows())
        return;
    storeNumber(settingsFile_, "Left", pos().x());
    storeNumber(settingsFile_, "Top", pos().y());
}

void GlyphLoupe::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    // The pane's size is known now; drawn again only if the fit changed.
    if (fitting_ && status_ == Status::Picture) {
        const int fit = fittingScaleNow();
        if (fit != scale_)
            setScale(fit);
    }
}

void GlyphLoupe::hideEvent(QHideEvent* event)
{
    // Closed, not minimised: the window system's own hiding is spontaneous.
    if (!event->spontaneous())
        savePlace();
    const QStringList watched = watcher_.files() + watcher_.directories();
    // Asked only with something to remove, as Qt prints a warning for an empty list.
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    TForm::hideEvent(event);
}
