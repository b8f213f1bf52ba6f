// FindNameWindow: the small find window of the main window. A name, or a
// wildcard for the whole name, typed in; Next and Previous go to the next
// or previous glyph whose catalogue name matches and select its cell. Not
// modal: the main window goes on taking input beside it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Tmaindlg;

class TFindNameWindow : public QDialog {
    Q_OBJECT

public:
    explicit TFindNameWindow(Tmaindlg* owner);

    QLineEdit* Text;
    QPushButton* NextButton;      // the default button: Enter
    QPushButton* PreviousButton;
    QLabel* Status;               // says when nothing matches

    void FindNext();
    void FindPrevious();

private:
    void find(bool next);
    void textChanged();

    Tmaindlg* owner_;
};
