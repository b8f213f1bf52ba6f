// PictureMatchesWindow: the glyphs a search by picture found, best first, in
// a small window of its own beside the main window: a line each, with the
// glyph's name, the scale it stands at in the picture and how much of the
// picture it accounts for. A line picked, by a click or by the arrow keys,
// goes to its glyph as a click on its cell would. Not modal; Escape closes
// it.
#pragma once

#include <QDialog>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class TPictureMatchesWindow : public QDialog {
    Q_OBJECT

public:
    struct Line {
        std::string name;  // the catalogue's name, as the cell's tooltip has it
        int scale = 1;
        double share = 0;  // of the picture's pixels, 0 to 1
    };

    // pick(line) is called when the user picks a line (counted from 0).
    TPictureMatchesWindow(QWidget* owner, std::function<void(std::size_t line)> pick);

    QLabel* Count;         // how many were found, or why a pick went nowhere
    QTreeWidget* Matches;  // a line each, best first
    QPushButton* CloseButton;

    // Shows these lines, the one at `current` marked, without picking it.
    void setLines(const std::vector<Line>& lines, std::size_t current);
    // Marks the line at `current`, without picking it.
    void setCurrent(std::size_t current);
    // Says why the lines lead nowhere now, in the count's place.
    void setNote(const QString& note);

private:
    std::function<void(std::size_t)> pick_;
    bool filling_ = false;
};
