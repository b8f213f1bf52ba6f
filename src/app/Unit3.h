// Unit3: the about box.
#pragma once

#include "ui/form.h"

class Taboutdlg : public TForm {
    Q_OBJECT

public:
    explicit Taboutdlg(QWidget* parent = nullptr);
};

extern Taboutdlg* aboutdlg;
