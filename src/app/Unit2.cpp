// Unit2: the folder chooser window and the shared state.
#include "app/Unit2.h"

Topendlg* opendlg = nullptr;
std::string CurrentDir;
std::vector<std::string> SavedDirs;

Topendlg::Topendlg(QWidget* parent) : TForm(parent)
{
    setCaption("Select Directory");
    setFixedClientSize(551, 290);
}
