// Unit3: the about box.
#include "app/Unit3.h"

Taboutdlg* aboutdlg = nullptr;

Taboutdlg::Taboutdlg(QWidget* parent) : TForm(parent)
{
    setCaption("About");
    setClientSize(329, 231);
}
