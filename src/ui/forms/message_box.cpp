// The standard message boxes on QMessageBox, behind the replaceable seam.
#include "ui/forms/message_box.h"

#include <QMessageBox>

#include <utility>

#include "ui/text/shown_text.h"

namespace {

MessageBoxSeam& seam()
{
    static MessageBoxSeam current;
    return current;
}

TMsgDlgBtn showRealBox(TMsgDlgType kind, const std::string& title, const std::string& text)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case TMsgDlgType::mtWarning: icon = QMessageBox::Warning; break;
    case TMsgDlgType::mtError: icon = QMessageBox::Critical; break;
    case TMsgDlgType::mtInformation: icon = QMessageBox::Information; break;
    }
    // No parent: the box centres itself on the screen and belongs to no window.
    QMessageBox box(icon, pixmoor::plainWindowTitle(title), pixmoor::shownText(text), QMessageBox::Ok);
    // Messages name files, and a name is never markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return TMsgDlgBtn::mbOK;
}

}  // namespace

MessageBoxSeam setMessageBoxSeam(MessageBoxSeam replacement)
{
    return std::exchange(seam(), std::move(replacement));
}

TMsgDlgBtn showMessageBox(TMsgDlgType kind, const std::string& title, const std::string& text)
{
    // Copied so that a seam which replaces itself while it runs stays alive.
    if (MessageBoxSeam current = seam())
        return current(kind, title, text);
    return showRealBox(kind, title, text);
}

TMsgDlgBtn MessageDlg(const std::string& text, TMsgDlgType kind)
{
    const char* title = "Information";
    switch (kind) {
    case TMsgDlgType::mtWarning: title = "Warning"; break;
    case TMsgDlgType::mtError: title = "Error"; break;
    case TMsgDlgType::mtInformation: title = "Information"; break;
    }
    return showMessageBox(kind, title, text);
}
