// The application object: its title, the forms it creates and owns (the
// first is the main window), the message loop, and the one place where every
// event handler runs, so that an error a handler raises is shown in the
// error box and the loop goes on.
#pragma once

#include <QPointer>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/forms/form.h"

class QEventLoop;

// Shows the error that is being handled (called inside a catch block) in the
// application's error box: its title, the error icon, the message and OK.
void reportCurrentException() noexcept;

// Runs one event handler. Whatever it throws stops there: the error box shows
// it, and the caller (the event loop) carries on as if the handler had ended.
template <class Handler>
void runHandler(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

class TApplication {
public:
    // Needs the QApplication to exist already; becomes the global Application.
    TApplication();
    // Destroys the forms that are still there, newest first.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Names the program, e.g. in the title of the error box.
    const std::string& Title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    // Creates a form of class F and stores it in reference before its create
    // handler runs, so that handler already sees it. The first form created
    // is the main window. The form lives until the application destroys it,
    // and reference is cleared then.
    template <class F>
    void CreateForm(F*& reference)
    {
        static_assert(std::is_base_of_v<TForm, F>);
        F* form = new F();
        reference = form;
        adopt(form, [&reference, form] {
            if (reference == form)
                reference = nullptr;
        });
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main window (its show handler runs first) and dispatches
    // events until the main window is closed.
    void Run();
    // Ends Run's loop; closing the main window does this.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Destroys the forms newest first, each after its destroy handler.
    void DestroyForms();

private:
    struct OwnedForm {
        QPointer<TForm> form;
        std::function<void()> forget;
    };

    void adopt(TForm* form, std::function<void()> forget);

    std::string title_;
    std::vector<OwnedForm> forms_;
    TForm* mainForm_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool terminated_ = false;
};

// The one application object, while it exists.
extern TApplication* Application;
