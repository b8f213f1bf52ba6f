// The form base: handlers at their moments, centring, modal showing, a
// fixed size that survives the window states a window system may impose,
// and the kind of window assistive technology is told the form is.
#include "ui/forms/form.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#if defined(PIXMOOR_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

namespace {

// A Wayland compositor sizes a maximised window itself and ends a client whose
// window does not take that size; Qt holds a window to its greatest size
// before the form hears of the state, so only a window without one survives.
bool compositorSizesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool maximisedOrFullScreen(const QWidget& widget)
{
    return widget.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// A screen reader tells a frame (the program's window) from a dialog that
// stands for it; to Qt every form is a plain widget, which assistive
// technology would take for a filler.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        // Asked each time: the forms are made before the application knows
        // which one is its main window.
        const auto* form = static_cast<const TForm*>(widget());
        const TForm* main = Application ? Application->MainForm() : nullptr;
        const bool dialog = form->BorderStyle() == bsDialog || (main && main != form);
        return dialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

QAccessibleInterface* formFactory(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<TForm*>(object))
        return new FormAccessible(form);
    return nullptr;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), holdsOwnSize_(compositorSizesWindows())
{
    static const bool accessible = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    (void)accessible;
    // Every control inherits the one face the layouts were measured in.
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    setFont(face);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Tooltips show wherever the pointer rests, also over a window that is
    // not the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

TForm::~TForm() = default;

void TForm::setCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(pixmoor::plainWindowTitle(caption));
}

void TForm::setBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    if (style == bsDialog) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Window);
    }
}

void TForm::setClientSize(int width, int height)
{
    resize(width, height);
}

void TForm::setFixedClientSize(int width, int height)
{
    fixedClient_ = QSize(width, height);
    applySizeBounds();
    resize(fixedClient_);
}

void TForm::setHoldsOwnSize(bool holds)
{
    holdsOwnSize_ = holds;
    applySizeBounds();
    keepFixedSize();
}

void TForm::applySizeBounds()
{
    if (fixedClient_.isEmpty())
        return;
    if (holdsOwnSize_) {
        setMinimumSize(fixedClient_);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(fixedClient_);
    }
}

void TForm::keepFixedSize()
{
    // Maximised or full screen, the window has the size it was given, and
    // the face, filling the whole form, covers what lies past the controls.
    // Where the window system keeps the size, a size it insists on all the
    // same is its to give: answering it would only start a tug of war.
    if (!holdsOwnSize_ || fixedClient_.isEmpty() || maximisedOrFullScreen(*this) || size() == fixedClient_)
        return;
    resize(fixedClient_);
}

void TForm::doCreate()
{
    runHandler([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::doDestroy()
{
    runHandler([this] {
        if (OnDestroy)
            OnDestroy(this);
    });
}

void TForm::centreOnScreen()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // What is centred is the whole window, frame and all; its outer size is
    // the client size for as long as the frame is not known. move() places
    // the frame's top left corner. A window larger than the screen keeps its
    // top left corner on it.
    const QSize outer = frameGeometry().size();
    const int left = std::max(area.left(), area.left() + (area.width() - outer.width()) / 2);
    const int top = std::max(area.top(), area.top() + (area.height() - outer.height()) / 2);
    move(left, top);
}

void TForm::followMainWindow()
{
    // A child window stands for the main window: the window manager keeps it
    // above that window and minimises it only with it. Set before the window
    // is shown, as a Wayland compositor learns the parent when the window is
    // made.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!FollowsMainWindow() || !main || main == this)
        return;
    create();
    main->create();
    if (windowHandle() && main->windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());
}

void TForm::nameOwnerOnX11()
{
#if defined(PIXMOOR_XCB) && QT_CONFIG(xcb)
    const QWindow* window = windowHandle();
    if (!window || !window->transientParent() || (window->flags() & Qt::WindowType_Mask) == Qt::Dialog
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    const xcb_window_t owner = xcb_window_t(window->transientParent()->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(x11->connection());
#endif
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Resize:
        // A size the window system chose in the normal state (an interactive
        // resize, or the size from before a maximised spell): declined.
        keepFixedSize();
        [[fallthrough]];
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate:
        // The window manager tells the frame only once the window is up:
        // centre again, once, by the frame it has put round the window.
        if (awaitingFrame_ && frameGeometry().size() != size()) {
            awaitingFrame_ = false;
            centreOnScreen();
        }
        break;
    default:
        break;
    }
    return handled;
}

void TForm::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    followMainWindow();
    if (!shownBefore_ && position_ == poScreenCenter) {
        centreOnScreen();
        awaitingFrame_ = true;
    }
    shownBefore_ = true;
    // The show handler runs before the window appears; if it fails, the
    // error is shown and the window appears all the same.
    runHandler([this] {
        if (OnShow)
            OnShow(this);
    });
    QWidget::setVisible(true);
    nameOwnerOnX11();
}

int TForm::ShowModal()
{
    if (modalLoop_)
        return mrNone;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    if (modalResult_ == mrNone && isVisible()) {
        modalLoop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        modalLoop_ = nullptr;
    }
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        modalLoop_->quit();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Back in the normal state, the form returns to its size.
    if (event->type() == QEvent::WindowStateChange)
        keepFixedSize();
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (modalLoop_) {
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->quit();
    }
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A frame first told after the window was hidden does not move it.
    awaitingFrame_ = false;
    // Hidden by the program while modal: the modal showing is over.
    if (modalLoop_ && !event->spontaneous()) {
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->quit();
    }
}
