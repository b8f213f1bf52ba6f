// The form base: handlers at their moments, centring, modal showing.
#include "ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>

#include <algorithm>

#include "ui/application.h"

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Every control inherits the one face the layouts were measured in.
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    setFont(face);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

TForm::~TForm() = default;

void TForm::setCaption(const std::string& caption)
{
    caption_ = caption;
    setWindowTitle(QFile::decodeName(QByteArray::fromStdString(caption)));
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
    // A window larger than the screen keeps its top left corner on it.
    const int left = std::max(area.left(), area.left() + (area.width() - width()) / 2);
    const int top = std::max(area.top(), area.top() + (area.height() - height()) / 2);
    move(left, top);
}

void TForm::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QWidget::setVisible(visible);
        return;
    }
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnScreen();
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
    // Hidden by the program while modal: the modal showing is over.
    if (modalLoop_ && !event->spontaneous()) {
        if (modalResult_ == mrNone)
            modalResult_ = mrCancel;
        modalLoop_->quit();
    }
}
