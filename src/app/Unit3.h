// Unit3: the about box, with the program's name, version, maker, terms of
// use and contact address, and the program's icon that every window shows.
#pragma once

#include <QIcon>

#include "ui/bit_btn.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/rx_label.h"

class Taboutdlg : public TForm {
    Q_OBJECT

public:
    explicit Taboutdlg(QWidget* parent = nullptr);

    // Controls, in layout order; Label3 to Label5 lie in Panel1.
    TBitBtn* BitBtn1;
    TImage* Image1;
    TRxLabel* RxLabel1;
    TLabel* Label1;
    TLabel* Label2;
    TImage* Image2;
    TRxLabel* RxLabel2;
    TPanel* Panel1;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;

    void BitBtn1Click(QObject* Sender);
};

extern Taboutdlg* aboutdlg;

// The program's icon, 32 x 32, its key colour clear: the application's icon
// and so the icon of every window.
QIcon ProgramIcon();
