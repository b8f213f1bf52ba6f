// The glyph inspector window. It reads its file with the core's loader and
// draws every look with the core's drawing rules at a grid cell's size, so
// what it shows is what the grid shows, pixel for pixel. It never touches
// the grid: InspectorLink tells it what to show.
#include "app/inspector/Inspector.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/inspector/InspectorCompare.h"
#include "app/inspector/InspectorContrast.h"
#include "app/inspector/InspectorScales.h"
#include "app/inspector/InspectorViews.h"
#include "app/inspector/PixelGrid.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_strip.h"
#include "core/text/letter_case.h"
#include "core/text/errors.h"
#include "ui/forms/application.h"
#include "ui/forms/message_box.h"
#include "ui/forms/window_place.h"
#include "ui/glyphs/glyph_image.h"
#include "ui/text/clipboard.h"
#include "ui/text/file_url.h"
#include "ui/text/shown_text.h"

std::function<std::string(QWidget*, const std::string&)> TInspector::SaveFileChooser;

namespace {

constexpr int kDefaultWidth = 860;
constexpr int kDefaultHeight = 620;
constexpr int kMinWidth = 360;
constexpr int kMinHeight = 260;

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The row of the look the grid shows the glyph in. The pointer comes and
// goes unwatched, so the up look is marked, never the hot one.
int lookIndex(std::optional<pixmoor::ButtonLook> look)
{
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

TInspector::TInspector(QWidget* parent) : TForm(parent)
{
    // A window of today's desktop: the desktop's own font, not the classic
    // windows' measured one, and a place of its own.
    setFont(QApplication::font());
    setPosition(poDesigned);
    setFollowsMainWindow(true);
    setCaption("Glyph Inspector");
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);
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
    copyButton_->setMenu(pictureMenu(&TInspector::copyPicture));
    saveButton_ = new QPushButton(QStringLiteral("&Save Picture As..."), this);
    saveButton_->setMenu(pictureMenu(&TInspector::savePictureAs));

    auto* bar = new QHBoxLayout;
    bar->addWidget(scaleLabel);
    bar->addWidget(scaleBox_);
    bar->addWidget(fitButton);
    bar->addStretch(1);
    bar->addWidget(copyButton_);
    bar->addWidget(saveButton_);
    pixelGridBox_ = new QCheckBox(QStringLiteral("Pixel &grid"), this);
    pixelGridBox_->setChecked(true);
    pixelGridBox_->setAccessibleDescription(QStringLiteral("Lines between the pixels, from an enlargement of 6 on"));
    bar->insertWidget(bar->indexOf(fitButton) + 1, pixelGridBox_);
    compareButton_ = new QPushButton(QStringLiteral("Co&mpare..."), this);
    compareButton_->setAccessibleDescription(
        QStringLiteral("What a save changed, against an earlier version or another glyph file"));
    bar->addWidget(compareButton_);

    messageLabel_ = new QLabel(this);
    messageLabel_->setTextFormat(Qt::PlainText);
    messageLabel_->setWordWrap(true);
    messageLabel_->setAccessibleDescription(QStringLiteral("The problem with the file"));
    messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    messageLabel_->setFocusPolicy(Qt::StrongFocus);
    messageLabel_->hide();

    strip_ = new InspectorStripView;
    looks_ = new InspectorLooksView;
    auto* looksHeading = new QLabel(QStringLiteral("Looks in a grid cell"));
    QFont heading = looksHeading->font();
    heading.setBold(true);
    looksHeading->setFont(heading);
    auto* pictures = new QWidget;
    auto* picturesLayout = new QVBoxLayout(pictures);
    picturesLayout->addWidget(strip_, 0, Qt::AlignLeft);
    picturesLayout->addWidget(looksHeading);
    picturesLayout->addWidget(looks_, 0, Qt::AlignLeft);
    scales_ = new InspectorScalesView;
    auto* scalesHeading = new QLabel(QStringLiteral("At fractional scales"));
    scalesHeading->setFont(heading);
    picturesLayout->addWidget(scalesHeading);
    picturesLayout->addWidget(scales_, 0, Qt::AlignLeft);
    picturesLayout->addStretch(1);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(pictures);
    scroll_->setWidgetResizable(true);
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
    splitter->setSizes({kDefaultWidth * 3 / 5, kDefaultWidth * 2 / 5});

    pointerLabel_ = new QLabel(this);
    pointerLabel_->setTextFormat(Qt::PlainText);
    pointerLabel_->setAccessibleDescription(QStringLiteral("The pixel pointed at, by the pointer or the arrow keys"));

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
    setTabOrder(fitButton, pixelGridBox_);
    setTabOrder(saveButton_, compareButton_);

    connect(scaleBox_, &QSpinBox::valueChanged, this, [this](int value) {
        if (value != scale_) {
            fitting_ = false;
            setScale(value);
        }
    });
    connect(fitButton, &QPushButton::clicked, this, [this] { fitScale(); });
    connect(pixelGridBox_, &QCheckBox::toggled, this, [this](bool on) { runHandler([&] { setPixelGrid(on); }); });
    connect(compareButton_, &QPushButton::clicked, this, [this] { runHandler([this] { openCompare(); }); });
    connect(strip_, &InspectorStripView::zoomBy, this, &TInspector::zoomBy);
    connect(looks_, &InspectorLooksView::zoomBy, this, &TInspector::zoomBy);
    connect(strip_, &InspectorStripView::pixelPointed, this, &TInspector::pointAt);
    connect(strip_, &InspectorStripView::dragStarted, this, [this] { runHandler([this] { startDrag(); }); });

    // Every binding of a standard key: Close is Ctrl+W as well as Ctrl+F4.
    auto shortcut = [this](const QList<QKeySequence>& keys, auto action) {
        auto* s = new QShortcut(this);
        s->setKeys(keys);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, action] { runHandler([this, action] { action(); }); });
    };
    auto bindings = [](QKeySequence::StandardKey key, QList<QKeySequence> more = {}) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(key);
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

    connect(&follower_, &FileFollower::mayHaveChanged, this, [this] { runHandler([this] { reload(); }); });

    pointAt(-1, -1);
    redraw();
}

TInspector::~TInspector()
{
    // Before this window's settings file goes: the Compare window keeps its
    // place in it too.
    delete compare_;
    if (isVisible())
        savePlace();
}

QMenu* TInspector::pictureMenu(void (TInspector::*action)(int))
{
    auto* menu = new QMenu(this);
    auto add = [this, menu, action](const QString& text, int index) {
        QAction* item = menu->addAction(text);
        connect(item, &QAction::triggered, this, [this, action, index] { runHandler([&] { (this->*action)(index); }); });
    };
    add(QStringLiteral("S&trip"), -1);
    for (int i = 0; i < kInspectedLookCount; ++i)
        add(QStringLiteral("&%1 Look").arg(QString::fromLatin1(kInspectedLooks[i].name)), i);
    return menu;
}

void TInspector::inspect(const std::string& path, const std::string& name, const std::string& choice, int count)
{
    // Held as a whole path: the working folder an empty folder stands for
    // moves with the folder chooser.
    std::string whole = path;
    if (whole.empty() || whole.front() != '/') {
        std::error_code error;
        const std::string here = std::filesystem::current_path(error).string();
        if (!error)
            whole = here + (here.ends_with('/') ? "" : "/") + whole;
    }
    path_ = whole;
    name_ = name;
    choice_ = choice;
    count_ = pixmoor::applyImageCount(1, count);
    pointed_.reset();
    setCaption(name_ + " - Glyph Inspector");
    reload();
}

void TInspector::setCountChoice(const std::string& choice)
{
    choice_ = choice;
    if (status_ != Status::Picture)
        return;
    recount();
    redraw();
    showFacts();
    emit imagesRecounted();
}

void TInspector::setGridLook(std::optional<pixmoor::ButtonLook> look)
{
    gridLook_ = look;
    looks_->setGridLook(lookIndex(gridLook_));
}

void TInspector::setButtonColors(const pixmoor::ButtonColors& colors)
{
    colors_ = colors;
    redraw();
}

void TInspector::reload()
{
    std::error_code error;
    const bool there = std::filesystem::exists(std::filesystem::path(path_), error);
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
            recount();
            history_.show(path_, bitmap_, pixmoor::readFileStamp(path_), QDateTime::currentMSecsSinceEpoch());
        } catch (const pixmoor::Error& failure) {
            // A file half written, or one no bitmap can be made of: told
            // here, as the grid would tell it, and read again when it changes.
            status_ = Status::Broken;
            message_ = failure.what();
            facts_.fileSize = std::filesystem::file_size(std::filesystem::path(path_), error);
            if (error)
                facts_.fileSize = 0;
        }
    }
    if (fitting_ && status_ == Status::Picture)
        scale_ = fittingScaleNow();
    redraw();
    showFacts();
    if (pointed_)
        pointAt(pointed_->first, pointed_->second);
    follower_.follow(path_);
    emit refreshed();
}

void TInspector::recount()
{
    if (!ImageCountRule)
        return;
    count_ = pixmoor::applyImageCount(count_, ImageCountRule(choice_, bitmap_.height, bitmap_.width));
}

void TInspector::setScale(int scale)
{
    const int greatest = status_ == Status::Picture ? pixmoor::largestScale(bitmap_.width, bitmap_.height)
                                                    : pixmoor::kMaxScale;
    scale_ = std::clamp(scale, pixmoor::kMinScale, greatest);
    redraw();
}

void TInspector::zoomBy(int steps)
{
    fitting_ = false;
    setScale(scale_ + steps);
}

void TInspector::fitScale()
{
    fitting_ = true;
    setScale(fittingScaleNow());
}

int TInspector::fittingScaleNow() const
{
    if (status_ != Status::Picture || bitmap_.empty())
        return scale_;
    // The strip, labels and all, across the pictures' pane and in half its
    // height: the looks below it take the rest.
    const QSize area = scroll_->viewport()->size() - QSize(24, 0);
    int scale = pixmoor::largestScale(bitmap_.width, bitmap_.height);
    for (; scale > pixmoor::kMinScale; --scale) {
        const QSize need = strip_->sizeFor(bitmap_.width, bitmap_.height, count_, scale);
        if (need.width() <= area.width() && need.height() <= area.height() / 2)
            break;
    }
    return scale;
}

void TInspector::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    if (fitting_ && status_ == Status::Picture) {
        const int fit = fittingScaleNow();
        if (fit != scale_)
            setScale(fit);
    }
}

pixmoor::CellPicture TInspector::lookPicture(int index) const
{
    if (index < 0 || index >= kInspectedLookCount)
        return {};
    const InspectedLook& look = kInspectedLooks[index];
    return pixmoor::drawButtonCell(bitmap_, count_, look.look, look.hot, kCellSide, kCellSide, colors_, true);
}

void TInspector::redraw()
{
    const bool picture = status_ == Status::Picture;
    if (picture)
        scale_ = std::clamp(scale_, pixmoor::kMinScale, pixmoor::largestScale(bitmap_.width, bitmap_.height));
    {
        const QSignalBlocker quiet(scaleBox_);
        scaleBox_->setValue(scale_);
    }
    strip_->setStrip(picture ? &bitmap_ : nullptr, count_, scale_);
    scales_->setGlyph(picture ? &bitmap_ : nullptr, count_);
    std::vector<pixmoor::CellPicture> looks;
    if (picture)
        for (int i = 0; i < kInspectedLookCount; ++i)
            looks.push_back(lookPicture(i));
    looks_->setLooks(std::move(looks), scale_, colors_.face);
    looks_->setGridLook(lookIndex(gridLook_));
    messageLabel_->setText(pixmoor::shownText(message_));
    messageLabel_->setVisible(!message_.empty());
    strip_->setEnabled(picture);
}

InspectedFile TInspector::shownFile() const
{
    InspectedFile file;
    file.status = status_;
    file.name = name_;
    file.path = path_;
    file.message = message_;
    file.facts = facts_;
    file.bitmap = &bitmap_;
    file.imageCount = count_;
    return file;
}

std::vector<std::pair<std::string, std::string>> TInspector::factLines() const
{
    FactLines lines = inspectedFacts(shownFile());
    if (status_ == Status::Picture) {
        if (const std::optional<std::string> saved = history_.lastSave(path_))
            lines.emplace_back("Last save", *saved);
        for (auto& line : contrastFacts(bitmap_, count_, colors_, kCellSide))
            lines.push_back(std::move(line));
    }
    return lines;
}

void TInspector::showFacts()
{
    factsList_->clear();
    for (const auto& [fact, value] : factLines()) {
        auto* item = new QTreeWidgetItem(factsList_, QStringList{pixmoor::shownText(fact), pixmoor::shownText(value)});
        if (fact == "Key colour") {
            // Made again only for another colour: a file rewritten a
            // thousand times keeps one picture of its swatch.
            const pixmoor::Rgb key = bitmap_.at(0, bitmap_.height - 1) & 0xFFFFFF;
            if (swatch_.isNull() || swatchColour_ != key) {
                QPixmap swatch(16, 16);
                swatch.fill(QColor::fromRgb(key));
                QPainter frame(&swatch);
                frame.setPen(palette().color(QPalette::WindowText));
                frame.drawRect(0, 0, 15, 15);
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

void TInspector::pointAt(int x, int y)
{
    if (status_ != Status::Picture || x < 0 || y < 0 || x >= bitmap_.width || y >= bitmap_.height)
        pointed_.reset();
    else
        pointed_ = std::make_pair(x, y);
    pointerLabel_->setText(pixmoor::shownText(pointerText()));
}

std::string TInspector::pointerText() const
{
    return pixelText(shownFile(), pointed_);
}

QImage TInspector::picture(int index) const
{
    if (status_ != Status::Picture)
        return {};
    if (index < 0)
        return pictureImage(pixmoor::enlarged(pixmoor::opaquePicture(bitmap_), scale_));
    return pictureImage(pixmoor::enlarged(lookPicture(index), scale_));
}

void TInspector::copyPicture(int index)
{
    const QImage image = picture(index);
    if (image.isNull())
        return;
    Clipboard().setImage(image);
}

bool TInspector::savePicture(int index, const std::string& file) const
{
    const QImage image = picture(index);
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    // Written by its bytes, so a name Qt's text cannot carry is written too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.constData(), png.size());
    out.close();
    return bool(out);
}

void TInspector::savePictureAs(int index)
{
    if (status_ != Status::Picture)
        return;
    std::string base = name_;
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0)
        base.resize(dot);
    base += index < 0 ? std::string("-strip") : "-" + std::string(kInspectedLooks[index].name);
    pixmoor::lowerAsciiInPlace(base);
    const std::string suggested = folderOf(path_) + "/" + base + ".png";
    std::string file;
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

QMimeData* TInspector::dragData() const
{
    auto* data = new QMimeData;
    data->setUrls({pixmoor::fileUrl(path_)});
    data->setImageData(picture(-1));
    return data;
}

void TInspector::startDrag()
{
    if (status_ != Status::Picture)
        return;
    auto* drag = new QDrag(strip_);
    drag->setMimeData(dragData());
    const QImage image = picture(-1);
    drag->setPixmap(QPixmap::fromImage(image.width() > 128 || image.height() > 128
                                           ? image.scaled(128, 128, Qt::KeepAspectRatio)
                                           : image));
    drag->exec(Qt::CopyAction);
}

void TInspector::setVisible(bool visible)
{
    if (visible && !isVisible() && !placed_) {
        placed_ = true;
        restorePlace();
        // The picture is what the window is for: the keys that walk its
        // pixels work at once.
        strip_->setFocus();
    }
    TForm::setVisible(visible);
}

void TInspector::restorePlace()
{
    const pixmoor::ui::StoredPlace stored =
        pixmoor::ui::readWindowPlace(settingsFile_, kSettingsSection, QSize(kMinWidth, kMinHeight));
    if (stored.size)
        resize(*stored.size);
    // Where a compositor places every window, a place asked for means nothing.
    if (pixmoor::ui::compositorPlacesWindows())
        return;
    if (stored.topLeft) {
        move(*stored.topLeft);
        return;
    }
    // Beside the main window, on its right, kept on its screen.
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    const QRect beside = main->frameGeometry();
    QPoint place(beside.right() + 9, beside.top());
    if (const QScreen* screen = main->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frameGeometry().width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frameGeometry().height())));
    }
    move(place);
}

void TInspector::savePlace() const
{
    pixmoor::ui::writeWindowPlace(settingsFile_, kSettingsSection, *this);
}

void TInspector::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    // The pane's size is known now; drawn again only if the fit changed.
    if (fitting_ && status_ == Status::Picture) {
        const int fit = fittingScaleNow();
        if (fit != scale_)
            setScale(fit);
    }
}

void TInspector::hideEvent(QHideEvent* event)
{
    // Closed, not minimised: the window system's own hiding is spontaneous.
    if (!event->spontaneous())
        savePlace();
    follower_.stop();
    TForm::hideEvent(event);
}

void TInspector::setSettingsFile(const std::string& file)
{
    settingsFile_ = file;
    const QSignalBlocker quiet(pixelGridBox_);
    pixelGridBox_->setChecked(storedPixelGrid(settingsFile_, kSettingsSection));
    strip_->setPixelGrid(pixelGridBox_->isChecked());
}

void TInspector::setPixelGrid(bool shown)
{
    if (pixelGridBox_->isChecked() != shown)
        pixelGridBox_->setChecked(shown);  // comes back here through its signal
    strip_->setPixelGrid(shown);
    storePixelGrid(settingsFile_, kSettingsSection, shown);
}

TInspectorCompare* TInspector::compareWindow()
{
    if (!compare_)
        compare_ = new TInspectorCompare(*this);
    return compare_;
}

void TInspector::openCompare()
{
    TInspectorCompare* window = compareWindow();
    window->refresh();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void TInspector::compareWith(const std::string& path)
{
    openCompare();
    compare_->compareWithFile(path);
}
