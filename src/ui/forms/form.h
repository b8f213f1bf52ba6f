// TForm: the base of the program's windows. A top-level window with a byte
// string caption, a client size (fixed where asked), an ordinary or a dialog
// frame, centred on the screen at its first showing, with create, show and
// destroy handlers and modal showing. A fixed form held maximised or full
// screen by the window system takes the size it is given.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QEventLoop;

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// bsSizeable: the ordinary frame, with minimise and maximise boxes.
// bsDialog: a dialog of the main window: close box only, kept above the main
// window by the window manager and never minimised on its own.
enum TFormBorderStyle { bsSizeable, bsDialog };

// Where a form stands at its first showing: centred on the screen, or where
// the program put it (a window that remembers its place, or stands beside
// another).
enum TPosition { poScreenCenter, poDesigned };

class TForm : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TFormBorderStyle style);

    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }

    // A child window of the main window: the window system keeps it above
    // that window and places it by it (X11: WM_TRANSIENT_FOR, which Qt
    // writes for dialogs only, so the form writes it for any other frame;
    // Wayland: the toplevel's parent). Every bsDialog form is one; a form of
    // the ordinary frame may be one too.
    bool FollowsMainWindow() const { return followsMainWindow_ || borderStyle_ == bsDialog; }
    void setFollowsMainWindow(bool follows) { followsMainWindow_ = follows; }

    // The size of the area inside the frame; the fixed form refuses any other
    // as long as it is neither maximised nor full screen. In those states it
    // takes the size the window system gives it: the controls stay where
    // they are and the face fills the rest, until the state ends.
    void setClientSize(int width, int height);
    void setFixedClientSize(int width, int height);

    // Who keeps a fixed form at its size. The window system, told that the
    // window's least and greatest sizes are the same (X11: a window manager
    // honours that); or, where the window system may still give a maximised
    // window a size of its own choosing and tears down a window that does not
    // take it (a Wayland compositor), the form itself: the window then has no
    // greatest size and the form returns to its size whenever it is in the
    // normal state. Set from the platform when the form is made.
    bool HoldsOwnSize() const { return holdsOwnSize_; }
    void setHoldsOwnSize(bool holds);

    // Shows the form modally (the other windows take no input) and returns
    // its modal result once it is closed or given a result.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void setModalResult(int result);

    // Run through the application's handler runner, so errors are shown:
    // OnCreate once when the application has created the form, OnShow each
    // time the form is about to become visible, OnDestroy once before the
    // application destroys it.
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TApplication;
    void doCreate();
    void doDestroy();
    void centreOnScreen();
    void followMainWindow();
    void nameOwnerOnX11();
    void applySizeBounds();
    void keepFixedSize();

    std::string caption_;
    // The fixed client size; empty for a form of any size.
    QSize fixedClient_;
    bool holdsOwnSize_ = false;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poScreenCenter;
    bool followsMainWindow_ = false;
    bool shownBefore_ = false;
    // Centred by the client area until the window manager tells the frame.
    bool awaitingFrame_ = false;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};
