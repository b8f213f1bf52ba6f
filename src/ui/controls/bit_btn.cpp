// The bitmap button on QPushButton. The glyph goes through the same drawing
// rules as the speed buttons, so key-colour transparency and the disabled
// recolouring look alike everywhere; Qt shows the result as the icon's
// normal and disabled pixmaps.
#include "ui/controls/bit_btn.h"


#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

#include <initializer_list>
#include <utility>

#include "core/images/glyph_drawing.h"
#include "ui/forms/application.h"
#include "ui/forms/form.h"
#include "ui/glyphs/glyph_image.h"
#include "ui/text/shown_text.h"

namespace {

// Turns a glyph strip into a button icon and leads clicks, Enter and Escape into one click path. A
// change of glyph, image count, standard kind or palette ends in updateIcon, which renders an
// enabled and a disabled look through glyphImage. Enter arrives from the button's own focus; Enter
// and Escape also arrive through an event filter on the window around it, which watchWindow keeps
// current when the button is shown or reparented. These end in click(), whose handler gives the
// form its modal result and then runs OnClick.
constexpr pixmoor::Rgb kOlive = pixmoor::rgb(128, 128, 0);
constexpr pixmoor::Rgb kGrey = pixmoor::rgb(128, 128, 128);
constexpr pixmoor::Rgb kWhite = pixmoor::rgb(255, 255, 255);
constexpr int kSide = 18;

// A standard glyph: two 18 x 18 images on olive, the shape in its colours
// (darker at its edge), then the shape as a grey outline lifted by a white
// one, which the disabled recolouring turns into the system's colours.
pixmoor::Bitmap standardGlyph(std::initializer_list<const char*> shape, pixmoor::Rgb inside,
                              pixmoor::Rgb edge)
{
    bool on[kSide][kSide] = {};
    int y = 0;
    for (const char* row : shape) {
        // A row shorter than 18 characters leaves the rest of its line off; characters past the
        // 18th are ignored.
        for (int x = 0; x < kSide && row[x]; ++x)
            on[y][x] = row[x] == '#';
        // Counting before the test stops after row 18, so a further row is never written past the
        // array.
        if (++y == kSide)
            break;
    }
    // Cells outside the grid count as off, so shape pixels at the picture's rim are drawn as edge.
    auto at = [&on](int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide && on[y][x]; };

    pixmoor::Bitmap glyph;
    glyph.width = 2 * kSide;
    glyph.height = kSide;
    // Olive must remain in the bottom-left pixel, because that pixel's colour is the one left
    // undrawn; a shape therefore leaves that cell empty.
    glyph.pixels.assign(std::size_t(glyph.width) * kSide, kOlive);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixmoor::Rgb& normal = glyph.pixels[std::size_t(y) * glyph.width + x];
            pixmoor::Rgb& disabled = glyph.pixels[std::size_t(y) * glyph.width + kSide + x];
            if (on[y][x]) {
                const bool border = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
                normal = border ? edge : inside;
                disabled = kGrey;
            } else if (at(x - 1, y - 1)) {
                // White falls one pixel right of and below the shape, where the shape itself is
                // off. The check mark has (15, 4) on and (16, 5) off, so (16, 5) turns white, at
                // column 18 + 16 = 34 of the strip.
                disabled = kWhite;
            }
        }
    }
    return glyph;
}

const pixmoor::Bitmap& checkMark()
{
    // Built on the first call and kept; setKind copies it into the button's own glyph_.
    static const pixmoor::Bitmap glyph = standardGlyph(
        {"..................",
         "..................",
         "..................",
         "..............#...",
         ".............###..",
         "............####..",
         "...........####...",
         "..........####....",
         "..##.....####.....",
         ".####...####......",
         ".#####.####.......",
         "..########........",
         "...######.........",
         "....####..........",
         ".....##...........",
         "..................",
         "..................",
         ".................."},
        pixmoor::rgb(0, 192, 0), pixmoor::rgb(0, 112, 0));
    return glyph;
}

const pixmoor::Bitmap& cross()
{
    static const pixmoor::Bitmap glyph = standardGlyph(
        {"..................",
         "..................",
         "..................",
         "...##........##...",
         "...###......###...",
         "....###....###....",
         ".....###..###.....",
         "......######......",
         ".......####.......",
         ".......####.......",
         "......######......",
         ".....###..###.....",
         "....###....###....",
         "...###......###...",
         "...##........##...",
         "..................",
         "..................",
         ".................."},
        pixmoor::rgb(255, 0, 0), pixmoor::rgb(144, 0, 0));
    return glyph;
}

bool isEnterKey(const QKeyEvent* key)
{
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Shift,
    // Ctrl or Alt held the key is refused.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    // Qt's own auto-default drops a button's default state when it loses
    // the focus outside a QDialog; Enter on a focused button is done here.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        runHandler([this] {
            // The window is looked up at each click, so a button moved to another form serves the
            // new one. In a window that is no TForm the result goes nowhere and only OnClick runs.
            if (modalResult_ != mrNone) {
                if (auto* form = qobject_cast<TForm*>(window()))
                    form->setModalResult(modalResult_);
            }
            if (OnClick)
                OnClick(this);
        });
    });
    // The base constructor sets the parent before this class's event() can be reached, so the
    // first window has to be looked up here.
    watchWindow();
}

void TBitBtn::setCaption(const std::string& caption)
{
    caption_ = caption;
    setText(pixmoor::shownText(caption));
}

void TBitBtn::setKind(TBitBtnKind kind)
{
    kind_ = kind;
    // bkCustom changes the kind alone: glyph, default and cancel flags and modal result stay as
    // they were.
    if (kind == bkCustom)
        return;
    const bool ok = kind == bkOK;
    setDefault(ok);
    setCancel(!ok);
    modalResult_ = ok ? mrOk : mrCancel;
    if (caption_.empty())
        setCaption(ok ? "OK" : "Cancel");
    // Assigned directly, since setGlyph would turn the kind back to bkCustom.
    glyph_ = ok ? checkMark() : cross();
    numGlyphs_ = 2;
    updateIcon();
}

void TBitBtn::setGlyph(pixmoor::Bitmap glyph)
{
    // The image count is not touched: after an OK or Cancel kind it is still 2 until setNumGlyphs
    // changes it.
    glyph_ = std::move(glyph);
    kind_ = bkCustom;
    updateIcon();
}

void TBitBtn::setNumGlyphs(int count)
{
    const int next = pixmoor::applyImageCount(numGlyphs_, count);
    if (next == numGlyphs_)
        return;
    numGlyphs_ = next;
    updateIcon();
}

void TBitBtn::setDefault(bool value)
{
    // The class name is needed: a plain setDefault would call this method again without end.
    QPushButton::setDefault(value);
}

void TBitBtn::setCancel(bool value)
{
    cancel_ = value;
}

QImage TBitBtn::glyphImage(bool enabled) const
{
    // The leading :: reaches the free function; inside the class the plain name finds this member.
    return ::glyphImage(glyph_, numGlyphs_, enabled ? pixmoor::ButtonLook::Up : pixmoor::ButtonLook::Disabled,
                        buttonColors(palette()));
}

bool TBitBtn::event(QEvent* event)
{
    // Reparenting an ancestor sends this button no ParentChange, so the window is looked up again
    // on Show.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QPushButton::event(event);
}

bool TBitBtn::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach the window when the control with the focus left them alone.
    if (watched == watched_ && event->type() == QEvent::KeyPress && isEnabled() && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = isDefault() && isEnterKey(key);
        const bool escape = cancel_ && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        if (enter || escape) {
            // Accepting the key and returning true end it here, so neither the window nor a filter
            // still waiting on it acts on the same press.
            key->accept();
            click();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

void TBitBtn::changeEvent(QEvent* event)
{
    // The icon's pixmaps have the palette's colours baked in, so a repaint alone would keep the
    // old ones.
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    QPushButton::changeEvent(event);
}

void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    // The focused button takes Enter for itself, as a dialog's buttons do.
    if (isEnterKey(event)) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::watchWindow()
{
    QWidget* top = window();
    // A button without a parent is its own window and watches nothing; Enter then reaches it
    // through keyPressEvent.
    if (top == this)
        top = nullptr;
    if (top == watched_)
        return;
    // watched_ is a QPointer and turns null when its window is destroyed, so the filter is never
    // removed from a dead object.
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = top;
    if (watched_)
        watched_->installEventFilter(this);
}

void TBitBtn::updateIcon()
{
    const QImage normal = glyphImage(true);
    if (normal.isNull()) {
        setIcon(QIcon());
        return;
    }
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(glyphImage(false)), QIcon::Disabled);
    setIcon(icon);
    // Without this, a glyph larger than the style's icon size would be scaled down.
    setIconSize(normal.size());
}
