// The form base: handlers at their moments, centring, modal showing, and
// the kind of window assistive technology is told the form is.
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

#include "ui/forms/application.h"
#include "ui/text/shown_text.h"

namespace {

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

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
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
    setFixedSize(width, height);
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
    // A dialog stands for the main window: the window manager keeps it above
    // that window and minimises it only with it.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (borderStyle_ != bsDialog || !main || main == this)
        return;
    create();
    main->create();
    if (windowHandle() && main->windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());
}

bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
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
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnScreen();
        awaitingFrame_ = true;
    }
    // The show handler runs before the window appears; if it fails, the
    // error is shown and the window appears all the same.
    runHandler([this] {
        if (OnShow)
            OnShow(this);
    });
    QWidget::setVisible(true);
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
