// The Compare window. The changes are core's (glyph_changes.h), the pictures
// enlarged by core as the inspector's are, so each pixel is an exact square
// and the marked picture is exactly the changes. The versions are the ones
// the inspector keeps (version_history.h); this window keeps only the other
// file it was given.
#include "app/inspector/InspectorCompare.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorLink.h"
#include "app/inspector/InspectorViews.h"
#include "app/inspector/PixelGrid.h"
#include "app/main_window/Unit1.h"
#include "core/files/folders.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_strip.h"
#include "core/images/version_history.h"
#include "core/text/errors.h"
#include "ui/forms/application.h"
#include "ui/forms/window_place.h"
#include "ui/text/file_url.h"
#include "ui/text/shown_text.h"

// Sets the inspector's picture against one other bitmap, either an earlier version out of the
// inspector's history or a glyph file picked or dropped here. refresh() refills the list of
// choices and then runs compare(), which finds the chosen bitmap, works out the changes and hands
// both pictures to the view. The view must have its pictures and its mode before fit() picks the
// enlargement, and flickNow() comes last, since it starts or stops the timer by the state the
// others leave. The inspector's signals bring all this up to date while the window is visible.
std::function<std::string(QWidget*, const std::string&)> TInspectorCompare::OpenFileChooser;

namespace {

// Margin and gap are widget pixels and do not grow with the enlargement.
constexpr int kMargin = 8;
constexpr int kGap = 24;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 520;
constexpr int kMinWidth = 360;
constexpr int kMinHeight = 300;

QImage enlargedImage(const pixmoor::CellPicture& picture, int scale)
{
    return pictureImage(pixmoor::enlarged(picture, scale));
}

QString timeText(std::int64_t shownAt)
{
    // shownAt counts milliseconds since the epoch and is shown as local time of day, without the
    // date.
    return QDateTime::fromMSecsSinceEpoch(shownAt).toString(QStringLiteral("hh:mm:ss"));
}

QString versionText(int back, std::int64_t shownAt)
{
    if (back == 1)
        return QStringLiteral("The version before, shown at %1").arg(timeText(shownAt));
    return QStringLiteral("%1 versions back, shown at %2").arg(back).arg(timeText(shownAt));
}

// The frame round the compared area, white under black dashes: seen on
// every colour.
void outline(QPainter& painter, const QRect& area)
{
    if (area.isEmpty())
        return;
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height.
    // An area covering x 9 to 18 gives a frame from 8 to 19, so the lines lie just outside the
    // pixels and hide none of them.
    const QRect frame = area.adjusted(-1, -1, 0, 0);
    painter.setPen(QPen(Qt::white));
    painter.drawRect(frame);
    QPen dashes(Qt::black);
    dashes.setStyle(Qt::DashLine);
    painter.setPen(dashes);
    painter.drawRect(frame);
}

}  // namespace

// ---------------------------------------------------------------- view

InspectorCompareView::InspectorCompareView(QWidget* parent) : QWidget(parent)
{
    markAsPicture(*this);
    // The size comes from sizeHint() alone, so whatever changes the mode, the scale or the
    // pictures has to call adjustSize() afterwards.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Comparison"));
}

// An empty `other` means there is nothing to compare with: flip() then does nothing and
// changesImage_ stays null.
void InspectorCompareView::setPictures(const pixmoor::Bitmap& current, const pixmoor::Bitmap& other,
                                       const pixmoor::GlyphChanges& changes, const QString& otherCaption,
                                       const QString& otherWords)
{
    current_ = current;
    other_ = other;
    changes_ = changes;
    otherCaption_ = otherCaption;
    otherWords_ = otherWords;
    rebuild();
}

void InspectorCompareView::setMode(Mode mode)
{
    mode_ = mode;
    // Each mode starts from the current picture, even when Flick was left while the other one was
    // showing.
    showingOther_ = false;
    describe();
    // The size depends on the mode: side by side adds the two widths, flicking takes the larger
    // one.
    updateGeometry();
    adjustSize();
    update();
}

void InspectorCompareView::flip()
{
    // The timer, a left click and the keys all come here, so this one test keeps them without
    // effect outside Flick or with no other picture.
    if (mode_ != Mode::Flick || other_.empty())
        return;
    showingOther_ = !showingOther_;
    update();
    emit flipped();
}

void InspectorCompareView::setScale(int scale)
{
    // fit() runs on every resize, and most sizes in between give the same scale; the pictures are
    // not enlarged anew for those.
    if (scale == scale_)
        return;
    scale_ = scale;
    rebuild();
}

void InspectorCompareView::setPixelGrid(bool shown)
{
    pixelGrid_ = shown;
    update();
}

void InspectorCompareView::rebuild()
{
    // New pictures arrive while scale_ still belongs to the old ones, so it is clamped before
    // anything is enlarged. The limit is the one fittingScale() starts from, so a scale chosen
    // there passes unchanged. The width is doubled to leave room for two pictures side by side:
    // widths of 32 and 16 ask for 64.
    const int greatest = pixmoor::largestScale(std::max(current_.width, other_.width) * 2,
                                               std::max(current_.height, other_.height));
    scale_ = std::clamp(scale_, pixmoor::kMinScale, greatest);
    currentImage_ = enlargedImage(pixmoor::opaquePicture(current_), scale_);
    otherImage_ = enlargedImage(pixmoor::opaquePicture(other_), scale_);
    // Left null without another picture, which shownCurrent() takes as the sign to show the plain
    // one.
    changesImage_ = other_.empty() ? QImage() : enlargedImage(pixmoor::changesPicture(current_, changes_), scale_);
    // Comes after the clamp, because the description tells the scale.
    describe();
    updateGeometry();
    adjustSize();
    update();
}

void InspectorCompareView::describe()
{
    QString text;
    if (!current_.empty()) {
        const QString other = otherWords_.isEmpty() ? QStringLiteral("nothing") : otherWords_;
        switch (mode_) {
        case Mode::SideBySide:
            text = QStringLiteral("Now, and beside it %1").arg(other);
            break;
        case Mode::Flick:
            text = QStringLiteral("Now and %1 in turn, in one place").arg(other);
            break;
        case Mode::Changes:
            text = QStringLiteral("Now, the pixels changed since %1 marked").arg(other);
            break;
        }
        text += QStringLiteral(", enlarged %1 times").arg(scale_);
    }
    setAccessibleDescription(text);
}

QPoint InspectorCompareView::origin() const
{
    // Below the margin come the caption and 4 pixels of space. The extra 1 each way is room for
    // the frame that outline() draws outside the picture. With a font 16 high the origin is (9,
    // 29).
    return QPoint(kMargin + 1, kMargin + fontMetrics().height() + 4 + 1);
}

QSize InspectorCompareView::sizeFor(int scale) const
{
    if (current_.empty())
        return QSize(2 * kMargin, 2 * kMargin);
    int width = current_.width * scale;
    int height = current_.height * scale;
    // Pictures of 32x16 and 16x16 at scale 4 need 128 + 24 + 64 = 216 by 64 here.
    if (mode_ == Mode::SideBySide && !other_.empty()) {
        width += kGap + other_.width * scale;
        height = std::max(height, other_.height * scale);
    } else if (mode_ == Mode::Flick) {
        // Both pictures take turns in one place, so the larger width and height are kept and the
        // widget does not change size at each flip.
        width = std::max(width, other_.width * scale);
        height = std::max(height, other_.height * scale);
    }
    const int captions = std::max(fontMetrics().horizontalAdvance(otherCaption_),
                                  fontMetrics().horizontalAdvance(QStringLiteral("Now, changes marked")));
    // The 2 is the frame's left and right line. origin() already holds the top margin, the caption
    // and the upper line, so only the lower line and a margin are added: a picture 64 high with
    // the origin at 29 gives 29 + 64 + 1 + 8 = 102.
    return QSize(std::max(width, captions) + 2 + 2 * kMargin, origin().y() + height + 1 + kMargin);
}

int InspectorCompareView::fittingScale(const QSize& area) const
{
    int scale = pixmoor::largestScale(std::max(current_.width, other_.width) * 2,
                                      std::max(current_.height, other_.height));
    // Steps down until the whole widget, captions and margins included, fits the area. The least
    // scale is returned even when it does not fit, and the scroll area then scrolls. sizeFor()
    // reads the mode, the pictures and the caption, so these must be set before.
    while (scale > pixmoor::kMinScale) {
        const QSize need = sizeFor(scale);
        if (need.width() <= area.width() && need.height() <= area.height())
            break;
        --scale;
    }
    return scale;
}

QSize InspectorCompareView::sizeHint() const
{
    return sizeFor(scale_);
}

QRect InspectorCompareView::currentRect() const
{
    if (current_.empty())
        return {};
    // Both pictures of a flick share the top left corner, so equal pixels stay in place, but each
    // keeps its own size.
    const bool other = mode_ == Mode::Flick && showingOther_;
    const pixmoor::Bitmap& shown = other ? other_ : current_;
    return QRect(origin(), QSize(shown.width, shown.height) * scale_);
}

QRect InspectorCompareView::otherRect() const
{
    if (mode_ != Mode::SideBySide || other_.empty() || current_.empty())
        return {};
    // A current picture 32 wide at scale 4 puts the other one 128 + 24 = 152 pixels right of the
    // origin.
    return QRect(origin() + QPoint(current_.width * scale_ + kGap, 0), QSize(other_.width, other_.height) * scale_);
}

QImage InspectorCompareView::shownCurrent() const
{
    if (mode_ == Mode::Changes)
        return changesImage_.isNull() ? currentImage_ : changesImage_;
    if (mode_ == Mode::Flick && showingOther_)
        return otherImage_;
    return currentImage_;
}

void InspectorCompareView::paintEvent(QPaintEvent*)
{
    if (current_.empty())
        return;
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    const int captionY = kMargin + fontMetrics().ascent();
    // The compared area, laid from the top left corner of the current picture; it is framed only
    // where the two sizes differ.
    const QRect area(origin(), QSize(changes_.width, changes_.height) * scale_);
    auto draw = [&](const QRect& place, const QImage& image, const QString& caption) {
        // Set anew for each picture, because outline() leaves its dashed black pen in the painter
        // and the second caption would be drawn with it.
        painter.setPen(text);
        painter.drawText(place.left() - 1, captionY, caption);
        painter.drawImage(place.topLeft(), image);
        if (pixelGrid_)
            paintPixelGrid(painter, place, scale_);
        // Moves the area from the first picture's corner to this one's; for the current picture
        // the shift is zero.
        if (changes_.sizesDiffer && !other_.empty())
            outline(painter, area.translated(place.topLeft() - origin()));
    };
    QString caption = QStringLiteral("Now");
    if (mode_ == Mode::Changes && !other_.empty())
        caption = QStringLiteral("Now, changes marked");
    else if (mode_ == Mode::Flick && showingOther_)
        caption = otherCaption_;
    draw(currentRect(), shownCurrent(), caption);
    if (mode_ == Mode::SideBySide && !other_.empty())
        draw(otherRect(), otherImage_, otherCaption_);
    paintFocusFrame(painter, *this);
}

void InspectorCompareView::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key and Enter the one on the keypad. In the other modes these keys go on
    // to the base class like any other.
    if (mode_ == Mode::Flick && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                                 event->key() == Qt::Key_Enter)) {
        flip();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InspectorCompareView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        flip();
    QWidget::mousePressEvent(event);
}

// ---------------------------------------------------------------- window

TInspectorCompare::TInspectorCompare(TInspector& inspector) : TForm(&inspector), inspector_(inspector)
{
    setFont(QApplication::font());
    setPosition(poDesigned);
    setFollowsMainWindow(true);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kDefaultWidth, kDefaultHeight);
    setAcceptDrops(true);

    auto* otherLabel = new QLabel(QStringLiteral("Compare &with:"), this);
    otherBox_ = new QComboBox(this);
    otherBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    otherLabel->setBuddy(otherBox_);
    fileButton_ = new QPushButton(QStringLiteral("Compare With &File..."), this);
    fileButton_->setAccessibleDescription(QStringLiteral("Another glyph file; one dropped on the window does too"));
    auto* choice = new QHBoxLayout;
    choice->addWidget(otherLabel);
    choice->addWidget(otherBox_, 1);
    choice->addWidget(fileButton_);

    modes_ = new QButtonGroup(this);
    auto* modeRow = new QHBoxLayout;
    const std::pair<Mode, const char*> modes[] = {
        {Mode::SideBySide, "&Side by side"}, {Mode::Flick, "F&lick"}, {Mode::Changes, "Changed &pixels"}};
    for (const auto& [mode, text] : modes) {
        auto* button = new QRadioButton(QString::fromLatin1(text), this);
        // The button's id is its Mode, which lets the idToggled handler and modeButton() cast
        // straight between the two.
        modes_->addButton(button, int(mode));
        modeRow->addWidget(button);
    }
    // Checked before idToggled is connected: setMode() uses view_, which is not made yet.
    modes_->button(int(Mode::SideBySide))->setChecked(true);
    flickBox_ = new QCheckBox(QStringLiteral("&Automatically"), this);
    flickBox_->setChecked(true);
    flickBox_->setAccessibleDescription(QStringLiteral("Flick by itself twice a second; Space on the picture flicks too"));
    // setMode() enables it while Flick is the mode.
    flickBox_->setEnabled(false);
    modeRow->addWidget(flickBox_);
    modeRow->addStretch(1);

    // The counts are read by their own text, which tells each change of them.
    auto textLabel = [this] {
        auto* label = new QLabel(this);
        // File names and error messages are shown here, and a "<" in one must not be read as
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Has to follow the interaction flags: with text selectable by keyboard QLabel sets its
        // own policy to click focus, which would take the label out of the Tab order.
        label->setFocusPolicy(Qt::StrongFocus);
        return label;
    };
    countLabel_ = textLabel();
    QFont bold = countLabel_->font();
    bold.setBold(true);
    countLabel_->setFont(bold);
    countLabel_->setAccessibleDescription(QStringLiteral("The pixels changed"));
    imagesLabel_ = textLabel();
    imagesLabel_->setAccessibleDescription(QStringLiteral("The pixels changed in each image of the strip"));
    messageLabel_ = textLabel();
    messageLabel_->setAccessibleDescription(QStringLiteral("What there is to compare"));

    // Made without a parent because the scroll area takes ownership in setWidget().
    view_ = new InspectorCompareView;
    view_->setPixelGrid(inspector_.pixelGridBox()->isChecked());
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    // Tab should stop at the picture inside, which takes Space for flicking, and not at the frame
    // round it as well.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAccessibleName(QStringLiteral("Pictures"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addLayout(modeRow);
    layout->addWidget(countLabel_);
    layout->addWidget(imagesLabel_);
    layout->addWidget(messageLabel_);
    layout->addWidget(scroll_, 1);

    setTabOrder(otherBox_, fileButton_);
    setTabOrder(fileButton_, modes_->button(int(Mode::SideBySide)));
    setTabOrder(modes_->button(int(Mode::SideBySide)), modes_->button(int(Mode::Flick)));
    setTabOrder(modes_->button(int(Mode::Flick)), modes_->button(int(Mode::Changes)));
    setTabOrder(modes_->button(int(Mode::Changes)), flickBox_);
    setTabOrder(flickBox_, countLabel_);
    setTabOrder(countLabel_, imagesLabel_);
    setTabOrder(imagesLabel_, messageLabel_);
    setTabOrder(messageLabel_, view_);

    flickTimer_.setInterval(kFlickMs);
    connect(&flickTimer_, &QTimer::timeout, view_, &InspectorCompareView::flip);
    // activated comes only from a choice by the user, so refilling the list in fillChoices() never
    // changes chosen_.
    connect(otherBox_, &QComboBox::activated, this, [this](int index) {
        runHandler([&] {
            // An item carries its version's number, or 0 for the other file.
            const std::uint64_t chosen = otherBox_->itemData(index).toULongLong();
            chosen_ = chosen;
            // Choosing the top version means "the one before", whichever that is after later
            // saves; choosing a lower one holds to that very version. With versions 3, 2 and 1
            // listed, picking 3 moves on to 4 once 4 heads the list, while picking 2 stays at 2.
            followsPrevious_ = chosen != 0 && index == 0;
            compare();
        });
    });
    connect(fileButton_, &QPushButton::clicked, this, [this] { runHandler([this] { chooseFile(); }); });
    connect(modes_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A switch toggles two buttons, one off and one on; only the one going on counts.
        if (on)
            runHandler([&] { setMode(Mode(id)); });
    });
    connect(flickBox_, &QCheckBox::toggled, this, [this] { runHandler([this] { flickNow(); }); });
    connect(inspector_.pixelGridBox(), &QCheckBox::toggled, view_, &InspectorCompareView::setPixelGrid);
    connect(&inspector_, &TInspector::refreshed, this, [this] {
        if (isVisible())
            runHandler([this] { refresh(); });
    });
    // Only the division into images has changed, so the list of choices can stay as it is.
    connect(&inspector_, &TInspector::imagesRecounted, this, [this] {
        if (isVisible())
            runHandler([this] { compare(); });
    });
    // Closed with the inspector: there is nothing to compare without it.
    inspector_.installEventFilter(this);

    // Closed as the inspector is.
    auto* closing = new QShortcut(this);
    closing->setKeys(closeKeys());
    closing->setContext(Qt::WindowShortcut);
    connect(closing, &QShortcut::activated, this, &QWidget::close);

    // Needs all the widgets above. The window is still hidden, so the flicker does not start yet.
    refresh();
}

TInspectorCompare::~TInspectorCompare()
{
    // A window destroyed while still open no longer reaches this class's hideEvent(), so its place
    // is saved here.
    if (isVisible())
        savePlace();
}

QRadioButton* TInspectorCompare::modeButton(Mode mode) const
{
    // The cast holds because the constructor puts only radio buttons in the group.
    return static_cast<QRadioButton*>(modes_->button(int(mode)));
}

bool TInspectorCompare::compareWithFile(const std::string& path)
{
    try {
        // Read into a local first, so a file that fails to load leaves other_ untouched.
        pixmoor::Bitmap bitmap = pixmoor::loadBitmapFile(path);
        other_ = OtherFile{path, pixmoor::fs::nameOfPath(path), std::move(bitmap)};
    } catch (const pixmoor::Error& failure) {
        // Told here, as the inspector tells a file it cannot read; what was
        // compared stays.
        refresh();
        // Comes after refresh(), since compare() sets or clears the same label and would wipe the
        // message out.
        showMessage("Cannot compare with " + pixmoor::fs::nameOfPath(path) + ": " + failure.what());
        return false;
    }
    // 0 is the number the file's item carries, and with followsPrevious_ off fillChoices() looks
    // for it instead of taking the top item.
    chosen_ = 0;
    followsPrevious_ = false;
    refresh();
    return true;
}

void TInspectorCompare::chooseFile()
{
    // Starts in the folder of the file compared last, or else in that of the inspected file.
    const std::string folder = pixmoor::fs::folderOfPath(other_ ? other_->path : inspector_.path());
    std::string file;
    // Answers in place of the dialog when set; an empty answer counts as cancelled.
    if (OpenFileChooser) {
        file = OpenFileChooser(this, folder);
    } else {
        const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Compare With"),
                                                            pixmoor::shownText(folder),
                                                            QStringLiteral("Bitmap pictures (*.bmp *.BMP)"));
        file = chosen.isEmpty() ? std::string() : pixmoor::bytesOf(chosen);
    }
    if (!file.empty())
        compareWithFile(file);
}

void TInspectorCompare::refresh()
{
    setCaption(pixmoor::fs::nameOfPath(inspector_.path()) + " - Compare");
    // Must come before compare(), which reads the chosen item from the box.
    fillChoices();
    compare();
}

void TInspectorCompare::fillChoices()
{
    const QSignalBlocker quiet(otherBox_);
    otherBox_->clear();
    const std::deque<pixmoor::GlyphVersion>& versions = inspector_.history().versions(inspector_.path());
    std::size_t earlier = versions.size();
    // The newest version is the picture shown now, unless the file shows
    // something else.
    if (earlier > 0 && inspector_.status() == TInspector::Status::Picture &&
        versions.back().bitmap == inspector_.bitmap())
        --earlier;
    // Versions are kept oldest first and listed newest first. With versions 1, 2 and 3 and 3 shown
    // now, earlier is 2: version 2 is listed as 1 back, version 1 as 2 back. If the file can no
    // longer be read, 3 is listed too, as 1 back. With earlier at 0 the loop does not run, and the
    // unsigned index is tested before it is lowered.
    for (std::size_t i = earlier, back = 1; i-- > 0; ++back)
        otherBox_->addItem(versionText(int(back), versions[i].shownAt), QVariant::fromValue<qulonglong>(versions[i].number));
    if (other_) {
        otherBox_->addItem(QStringLiteral("File: ") + pixmoor::shownText(other_->name), QVariant::fromValue<qulonglong>(0));
        // The item shows only the name, so the full path tells files of the same name apart.
        otherBox_->setItemData(otherBox_->count() - 1, pixmoor::shownText(other_->path), Qt::ToolTipRole);
    }
    // The choice kept, as long as it is there; else the first.
    int index = followsPrevious_ ? -1 : otherBox_->findData(QVariant::fromValue<qulonglong>(chosen_));
    // Here -1 means either that the top item is followed or that the chosen one is gone; both take
    // the top. An empty list keeps -1, which compare() reads as nothing chosen.
    if (index < 0 && otherBox_->count() > 0)
        index = 0;
    otherBox_->setCurrentIndex(index);
    otherBox_->setEnabled(otherBox_->count() > 0);
}

void TInspectorCompare::compare()
{
    // Stays empty unless both pictures are found below, and flickNow() stops the timer by that.
    changes_.reset();
    const bool picture = inspector_.status() == TInspector::Status::Picture && !inspector_.bitmap().empty();
    const pixmoor::Bitmap* other = nullptr;
    QString caption, words;
    if (const int index = otherBox_->currentIndex(); index >= 0) {
        const std::uint64_t number = otherBox_->itemData(index).toULongLong();
        if (number == 0 && other_) {
            other = &other_->bitmap;
            caption = pixmoor::shownText(other_->name);
            words = QStringLiteral("the file ") + caption;
        }
        // Looked up by number and not by row, since rows shift with every new version. The pointer
        // leads into the inspector's history and is used only within this call.
        for (const pixmoor::GlyphVersion& version : inspector_.history().versions(inspector_.path()))
            if (number != 0 && version.number == number) {
                other = &version.bitmap;
                caption = QStringLiteral("Shown at %1").arg(timeText(version.shownAt));
                words = QStringLiteral("the version shown at %1").arg(timeText(version.shownAt));
            }
    }
    static const pixmoor::Bitmap none;
    // Tested first, because without a current picture there is nothing to set a chosen version or
    // file against.
    if (!picture) {
        view_->setPictures(none, none, {}, {}, {});
        countLabel_->clear();
        imagesLabel_->clear();
        showMessage("The inspected file shows no picture now: " +
                    (inspector_.message().empty() ? std::string("there is none yet.") : inspector_.message()));
    } else if (!other) {
        view_->setPictures(inspector_.bitmap(), none, {}, {}, {});
        countLabel_->clear();
        imagesLabel_->clear();
        showMessage("No earlier version of this file has been shown yet. Once it is saved again, each save can be "
                    "compared here; another glyph file can be now, with Compare With File..., a drop on this "
                    "window, or Compare With Inspected on a glyph of the grid.");
    } else {
        // The image count divides the strip for the counts per image, which is why a recount in
        // the inspector runs this again.
        changes_ = pixmoor::compareGlyphs(inspector_.bitmap(), *other, inspector_.imageCount());
        view_->setPictures(inspector_.bitmap(), *other, *changes_, caption, words);
        countLabel_->setText(pixmoor::shownText(pixmoor::changesText(*changes_)));
        imagesLabel_->setText(pixmoor::shownText(pixmoor::imageChangesText(*changes_)));
        showMessage("");
    }
    // An empty label is hidden so that it takes no room from the pictures.
    imagesLabel_->setVisible(!imagesLabel_->text().isEmpty());
    countLabel_->setVisible(!countLabel_->text().isEmpty());
    // The new pictures may have another size, so the enlargement is chosen again.
    fit();
    flickNow();
}

void TInspectorCompare::showMessage(const std::string& message)
{
    messageLabel_->setText(pixmoor::shownText(message));
    messageLabel_->setVisible(!message.empty());
}

void TInspectorCompare::setMode(Mode mode)
{
    // When a click on a button leads here, the group already has the mode and this is skipped. For
    // a call from code the button is checked silently, or idToggled would run setMode() a second
    // time.
    if (modes_->checkedId() != int(mode)) {
        const QSignalBlocker quiet(modes_);
        modes_->button(int(mode))->setChecked(true);
    }
    // The view must know the mode first: fit() measures by it and flickNow() asks for it.
    view_->setMode(mode);
    flickBox_->setEnabled(mode == Mode::Flick);
    fit();
    flickNow();
}

void TInspectorCompare::flickNow()
{
    // Without changes_ there are no two pictures to alternate.
    const bool flick = isVisible() && view_->mode() == Mode::Flick && flickBox_->isChecked() && changes_;
    // A running timer is left alone, since starting it again would put off the next flip at each
    // refresh.
    if (flick && !flickTimer_.isActive())
        flickTimer_.start();
    else if (!flick)
        flickTimer_.stop();
}

void TInspectorCompare::fit()
{
    // Measured against the viewport, the room left inside the scroll area's frame and bars.
    view_->setScale(view_->fittingScale(scroll_->viewport()->size()));
}

void TInspectorCompare::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    fit();
}

bool TInspectorCompare::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous hide comes from the window system, as when the inspector is minimised, and
    // leaves this window open; only a hide by the program closes it.
    if (watched == &inspector_ && event->type() == QEvent::Hide && !event->spontaneous() && isVisible())
        close();
    return TForm::eventFilter(watched, event);
}

void TInspectorCompare::dragEnterEvent(QDragEnterEvent* event)
{
    // One local file among the URLs is enough to accept the drag. Whether it is a readable bitmap
    // shows only at the drop.
    for (const QUrl& url : event->mimeData()->urls())
        if (pixmoor::localPathOfUrl(url)) {
            event->acceptProposedAction();
            return;
        }
}

void TInspectorCompare::dropEvent(QDropEvent* event)
{
    // The first local file is compared and the rest are ignored. One that cannot be read is told
    // in the message label by compareWithFile().
    for (const QUrl& url : event->mimeData()->urls())
        if (const std::optional<std::string> path = pixmoor::localPathOfUrl(url)) {
            event->acceptProposedAction();
            runHandler([&] { compareWithFile(*path); });
            return;
        }
}

void TInspectorCompare::setVisible(bool visible)
{
    // The place is restored before the first showing, so the window does not appear elsewhere and
    // jump. Later showings keep the place it has.
    if (visible && !isVisible() && !placed_) {
        placed_ = true;
        restorePlace();
    }
    TForm::setVisible(visible);
    if (visible) {
        // Both wait until the window is shown, because flickNow() starts nothing while isVisible()
        // is false.
        fit();
        flickNow();
    }
}

void TInspectorCompare::hideEvent(QHideEvent* event)
{
    flickTimer_.stop();
    // Saved when the program hides or closes the window, not when the window system does, as in
    // minimising.
    if (!event->spontaneous())
        savePlace();
    TForm::hideEvent(event);
}

void TInspectorCompare::restorePlace()
{
    const pixmoor::ui::StoredPlace stored =
        pixmoor::ui::readWindowPlace(inspector_.settingsFile(), kSettingsSection, QSize(kMinWidth, kMinHeight));
    // The size goes first, because the place worked out below depends on the frame's size.
    if (stored.size)
        resize(*stored.size);
    // Where the compositor places windows a position cannot be set, so only the size is restored.
    if (pixmoor::ui::compositorPlacesWindows())
        return;
    if (stored.topLeft) {
        move(*stored.topLeft);
        return;
    }
    // Over the inspector it was opened from, a little down and right, so
    // that the grid stays as open as the inspector leaves it.
    const QScreen* screen = inspector_.screen();
    // An inspector whose frame starts at (100, 100) gives (140, 140), which is then fitted to the
    // free area of the inspector's screen. With no screen known the list is empty.
    move(pixmoor::ui::keptWithinScreens(
             QRect(inspector_.frameGeometry().topLeft() + QPoint(40, 40), frameGeometry().size()),
             screen ? QList<QRect>{screen->availableGeometry()} : QList<QRect>{})
             .topLeft());
}

void TInspectorCompare::savePlace() const
{
    pixmoor::ui::writeWindowPlace(inspector_.settingsFile(), kSettingsSection, *this);
}

bool CanCompareWithInspected(Tmaindlg& window)
{
    const TInspector* inspector = InspectorOf(window);
    // Needs an inspector that exists, is open and shows a picture; a broken or missing file does
    // not count.
    return inspector && inspector->isVisible() && inspector->status() == TInspector::Status::Picture;
}

void CompareCellWithInspected(Tmaindlg& window, int cell)
{
    TInspector* inspector = InspectorOf(window);
    // Checks the conditions again, so a call that comes after the inspector was closed does
    // nothing. Cells count from 1 to kGlyphsPerPage.
    if (!inspector || !CanCompareWithInspected(window) || cell < 1 || cell > kGlyphsPerPage)
        return;
    inspector->compareWith(window.CellFullPath(cell));
}
