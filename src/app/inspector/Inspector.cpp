// The glyph inspector window. It reads its file with the core's loader and
// draws every look with the core's drawing rules at a grid cell's size, so
// what it shows is what the grid shows, pixel for pixel. It never touches
// the grid: InspectorLink tells it what to show.
#include "app/inspector/Inspector.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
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

#include "app/inspector/FlowLayout.h"
#include "app/inspector/InspectorCompare.h"
#include "app/inspector/InspectorContrast.h"
#include "app/inspector/InspectorScales.h"
#include "app/inspector/InspectorViews.h"
#include "app/inspector/PixelGrid.h"
#include "core/files/folders.h"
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
// The least the window is of use at: its controls, the strip of a toolbar
// glyph enlarged and a look or two. It opens no smaller where the screen
// has room beside the main window, and smaller where it has not.
constexpr int kLeastUsefulWidth = 360;
constexpr int kLeastUsefulHeight = 180;
// The least it can be made at all.
constexpr int kMinWidth = 280;
constexpr int kMinHeight = 160;
// A pictures' pane lower than this gives the strip all of its height.
constexpr int kShortPane = 320;
// Narrower than this, the pictures stand above the facts, not beside them.
constexpr int kSideBySideWidth = 560;
// Between the main window and the inspector opened beside it.
constexpr int kPlaceGap = 8;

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
    // Not a child window of the main window: one the window system keeps
    // above it would stand over the grid wherever the user moves it, while
    // a window of its own lets the grid come forward when clicked.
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
    fitButton->setObjectName(QStringLiteral("fit"));
    fitButton->setAccessibleDescription(QStringLiteral("The largest enlargement that fits (Ctrl+0)"));
    copyButton_ = new QPushButton(QStringLiteral("&Copy Picture"), this);
    copyButton_->setMenu(pictureMenu(&TInspector::copyPicture));
    saveButton_ = new QPushButton(QStringLiteral("&Save Picture As..."), this);
    saveButton_->setMenu(pictureMenu(&TInspector::savePictureAs));

    pixelGridBox_ = new QCheckBox(QStringLiteral("Pixel &grid"), this);
    pixelGridBox_->setChecked(true);
    pixelGridBox_->setAccessibleDescription(QStringLiteral("Lines between the pixels, from an enlargement of 6 on"));
    compareButton_ = new QPushButton(QStringLiteral("Co&mpare..."), this);
    compareButton_->setAccessibleDescription(
        QStringLiteral("What a save changed, against an earlier version or another glyph file"));

    auto* bar = new FlowLayout;
    bar->addWidget(scaleLabel);
    bar->addWidget(scaleBox_);
    bar->addWidget(fitButton);
    bar->addWidget(pixelGridBox_);
    bar->addStretch();
    bar->addWidget(copyButton_);
    bar->addWidget(saveButton_);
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
    auto* pictures = new QWidget;
    sections_ = new QVBoxLayout(pictures);
    sections_->addStretch(1);
    addSection(QString(), strip_);
    addSection(QStringLiteral("Looks in a grid cell"), looks_);
    scales_ = new InspectorScalesView;
    addSection(QStringLiteral("At fractional scales"), scales_);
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

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(scroll_);
    splitter_->addWidget(factsList_);
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kDefaultWidth * 2 / 3, kDefaultWidth / 3});

    pointerLabel_ = new QLabel(this);
    pointerLabel_->setTextFormat(Qt::PlainText);
    pointerLabel_->setAccessibleDescription(QStringLiteral("The pixel pointed at, by the pointer or the arrow keys"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(messageLabel_);
    layout->addWidget(splitter_, 1);
    layout->addWidget(pointerLabel_);
    // The line under the pictures, whole in a narrow window too.
    pointerLabel_->setWordWrap(true);

    setTabOrder(scaleBox_, fitButton);
    setTabOrder(fitButton, pixelGridBox_);
    setTabOrder(pixelGridBox_, copyButton_);
    setTabOrder(copyButton_, saveButton_);
    setTabOrder(saveButton_, compareButton_);
    setTabOrder(compareButton_, messageLabel_);
    setTabOrder(messageLabel_, strip_);
    setTabOrder(strip_, looks_);
    setTabOrder(looks_, scales_);
    setTabOrder(scales_, factsList_);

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

    // Every binding of a standard key, and the keys a user also tries.
    auto shortcut = [this](const QList<QKeySequence>& keys, auto action) {
        auto* s = new QShortcut(this);
        s->setKeys(keys);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [action] { runHandler([action] { action(); }); });
    };
    auto bindings = [](QKeySequence::StandardKey key, QList<QKeySequence> more = {}) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(key);
        for (const QKeySequence& k : more)
            if (!keys.contains(k))
                keys.append(k);
        return keys;
    };
    shortcut(closeKeys(), [this] { close(); });
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    shortcut(bindings(QKeySequence::ZoomIn, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
             [this] { zoomBy(1); });
    shortcut(bindings(QKeySequence::ZoomOut, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}), [this] { zoomBy(-1); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { fitScale(); });
    shortcut(bindings(QKeySequence::Copy), [this] { copyPicture(-1); });

    connect(&follower_, &FileFollower::mayHaveChanged, this,
            [this] { runHandler([this] { reload(FactsAfterPictures::Yes); }); });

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

void TInspector::addSection(const QString& heading, QWidget* view)
{
    // Before the stretch that keeps the sections at the top of the pane.
    int at = sections_->count() - 1;
    if (!heading.isEmpty()) {
        auto* label = new QLabel(heading);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        sections_->insertWidget(at++, label);
    }
    sections_->insertWidget(at, view, 0, Qt::AlignLeft);
}

void TInspector::setOwner(QWidget* owner, std::function<QRect()> keepClear)
{
    owner_ = owner;
    keepClear_ = std::move(keepClear);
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

namespace {

// Posted as the window's repaint is, at its low priority and after it: the
// facts of a save are made and shown once its pictures are on the screen.
const QEvent::Type kFactsEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

bool TInspector::event(QEvent* event)
{
    if (event->type() == kFactsEvent) {
        factsPending_ = false;
        runHandler([this] {
            showFacts();
            emit refreshed();
        });
        return true;
    }
    return TForm::event(event);
}

void TInspector::reload(FactsAfterPictures later)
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
    // The line under the pictures tells of the file as it is now, also
    // where no pixel is pointed at.
    pointAt(pointed_ ? pointed_->first : -1, pointed_ ? pointed_->second : -1);
    // Set again only for another path: the follower keeps itself on what
    // the path names as it changes.
    if (!follower_.following() || follower_.path() != path_)
        follower_.follow(path_);
    // A save is shown by its pictures: the facts, the contrast and what the
    // save changed are worked out from them, and follow once they are
    // painted, so that a save is on the screen as soon as it is read.
    if (later == FactsAfterPictures::Yes) {
        if (!factsPending_) {
            factsPending_ = true;
            QCoreApplication::postEvent(this, new QEvent(kFactsEvent), Qt::LowEventPriority);
        }
        return;
    }
    showFacts();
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
    // height: the looks below it take the rest. A short pane, as in a
    // window below the main window, gives the strip all of its height.
    const QSize area = scroll_->viewport()->size() - QSize(24, 0);
    const int height = area.height() >= kShortPane ? area.height() / 2 : area.height();
    int scale = pixmoor::largestScale(bitmap_.width, bitmap_.height);
    for (; scale > pixmoor::kMinScale; --scale) {
        const QSize need = strip_->sizeFor(bitmap_.width, bitmap_.height, count_, scale);
        if (need.width() <= area.width() && need.height() <= height)
            break;
    }
    return scale;
}

void TInspector::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    // A narrow window, as beside the main window, stacks the pictures
    // above the facts.
    const Qt::Orientation orientation = width() >= kSideBySideWidth ? Qt::Horizontal : Qt::Vertical;
    if (splitter_->orientation() != orientation) {
        splitter_->setOrientation(orientation);
        const int length = orientation == Qt::Horizontal ? splitter_->width() : splitter_->height();
        splitter_->setSizes({length * 2 / 3, length / 3});
    }
    fitToPane();
}

void TInspector::fitToPane()
{
    if (status_ != Status::Picture)
        return;
    if (fitting_) {
        const int fit = fittingScaleNow();
        if (fit != scale_) {
            setScale(fit);
            return;
        }
    }
    if (looksScale() != looks_->scale())
        redraw();
}

int TInspector::looksScale() const
{
    // Twice at least, where the chosen enlargement is: a look enlarged
    // once is no more than the look beside it, and the pane scrolls.
    const int width = scroll_->viewport()->width() - 2 * sections_->contentsMargins().left();
    return std::max(looks_->scaleToFit(scale_, QSize(kCellSide, kCellSide), width), std::min(scale_, 2));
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
    // The table's own enlargement: the chosen one, or less where the pane
    // is too narrow for the table at it.
    looks_->setLooks(std::move(looks), looksScale(), colors_.face);
    looks_->setGridLook(lookIndex(gridLook_));
    messageLabel_->setText(pixmoor::shownText(message_));
    messageLabel_->setVisible(!message_.empty());
    // The picture stays in the Tab cycle when the file shows none: the
    // cycle is the same whatever the file holds.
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
    // The lines there are are given their new texts, so that a save that
    // changed no fact changes nothing on the screen.
    const FactLines lines = factLines();
    while (factsList_->topLevelItemCount() > int(lines.size()))
        delete factsList_->takeTopLevelItem(factsList_->topLevelItemCount() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [fact, value] = lines[i];
        QTreeWidgetItem* item = factsList_->topLevelItem(int(i));
        if (!item)
            item = new QTreeWidgetItem(factsList_);
        item->setText(0, pixmoor::shownText(fact));
        item->setText(1, pixmoor::shownText(value));
        QIcon icon;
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
            icon = swatch_;
        }
        if (item->icon(1).cacheKey() != icon.cacheKey())
            item->setIcon(1, icon);
        item->setToolTip(1, pixmoor::plainToolTip(value));
    }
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
    const std::string suggested = pixmoor::fs::folderOfPath(path_) + "/" + base + ".png";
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
    // A name typed without an ending is a PNG picture's name all the same.
    if (pixmoor::fs::nameOfPath(file).find('.', 1) == std::string::npos)
        file += ".png";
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
    const QSize least(kLeastUsefulWidth, kLeastUsefulHeight);
    const pixmoor::ui::StoredPlace stored = pixmoor::ui::readWindowPlace(settingsFile_, kSettingsSection, QSize(kMinWidth, kMinHeight));
    const QSize wanted = stored.size.value_or(QSize(kDefaultWidth, kDefaultHeight));
    resize(wanted);
    // Where a compositor places every window, a place asked for means nothing.
    if (pixmoor::ui::compositorPlacesWindows())
        return;
    const QWidget* owner = owner_ ? owner_->window() : nullptr;
    if (!owner) {
        if (stored.topLeft)
            move(*stored.topLeft);
        return;
    }
    // The frame the window system puts round the main window is the one it
    // will put round this window: the placing is of frames.
    const QRect ownerFrame = owner->frameGeometry();
    const QRect ownerClient = owner->geometry();
    const QSize frame(ownerFrame.width() - ownerClient.width(), ownerFrame.height() - ownerClient.height());
    const QRect keepClear = keepClear_ ? keepClear_() : ownerFrame;
    if (stored.topLeft && !QRect(*stored.topLeft, wanted + frame).intersects(keepClear)) {
        move(*stored.topLeft);
        return;
    }
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect place = pixmoor::ui::placeBeside(screen->availableGeometry(), ownerFrame, keepClear, wanted + frame,
                                                 least + frame, kPlaceGap);
    resize((place.size() - frame).expandedTo(minimumSize()));
    move(place.topLeft());
}

void TInspector::savePlace() const
{
    pixmoor::ui::writeWindowPlace(settingsFile_, kSettingsSection, *this);
}

void TInspector::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    // The pane's size is known now; drawn again only if the fit changed.
    fitToPane();
}

void TInspector::hideEvent(QHideEvent* event)
{
    // Closed, not minimised: the window system's own hiding is spontaneous.
    // A minimised inspector goes on following its file, and shows the file
    // as it is when it comes back.
    if (!event->spontaneous()) {
        savePlace();
        follower_.stop();
    }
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
