// Unit3: the about box, with the program's name, version, maker, terms of
// use and contact address, and the program's icon that every window shows.
#pragma once

#include <QIcon>

#include "ui/controls/bit_btn.h"
#include "ui/forms/form.h"
#include "ui/controls/image.h"
#include "ui/controls/label.h"
#include "ui/controls/panel.h"
#include "ui/controls/rx_label.h"

class Taboutdlg : public TForm {
    Q_OBJECT

public:
    explicit Taboutdlg(QWidget* parent = nullptr);

    // Controls, in layout order; Label3 to Label5 lie in Panel1. All but
    // BitBtn1 are made by CreateControls, at the latest by the show handler
    // when the box is first shown.
    TBitBtn* BitBtn1 = nullptr;
    TImage* Image1 = nullptr;
    TRxLabel* RxLabel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TImage* Image2 = nullptr;
    TRxLabel* RxLabel2 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;

    // Makes the controls once; later calls do nothing.
    void CreateControls();

    void BitBtn1Click(QObject* Sender);

};

extern Taboutdlg* aboutdlg;

// The program's icon, 32 x 32, its key colour clear: the application's icon
// and so the icon of every window.
QIcon ProgramIcon();
