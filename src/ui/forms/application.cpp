// The application object and the guarded handler runner.
#include "ui/forms/application.h"

#include <QApplication>
#include <QEventLoop>

#include <exception>
#include <new>

#include "core/text/errors.h"
#include "ui/forms/message_box.h"

TApplication* Application = nullptr;

void reportCurrentException() noexcept
{
    // Neither building the message nor showing it may let anything escape:
    // this runs where an exception would otherwise cross Qt's event loop.
    try {
        std::string message;
        try {
            throw;
        } catch (const pixmoor::Error& error) {
            message = error.what();
        } catch (const std::bad_alloc&) {
            message = "Out of memory";
        } catch (const std::exception& error) {
            message = error.what();
        } catch (...) {
            message = "Unknown error";
        }
        showMessageBox(TMsgDlgType::mtError, Application ? Application->Title() : std::string(), message);
    } catch (...) {
    }
}

TApplication::TApplication()
{
    Application = this;
    // Only closing the main window ends the program; a hidden dialog or a
    // closed tooltip must not.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::adopt(TForm* form, std::function<void()> forget)
{
    forms_.push_back({form, std::move(forget)});
    if (!mainForm_)
        mainForm_ = form;
    form->doCreate();
}

void TApplication::Run()
{
    if (!mainForm_ || loop_)
        return;
    terminated_ = false;
    mainForm_->show();
    if (terminated_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (loop_)
        loop_->quit();
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        TForm* form = owned.form.data();
        if (form)
            form->doDestroy();
        if (form == mainForm_)
            mainForm_ = nullptr;
        owned.forget();
        delete form;
    }
}
