// FindCommands: the main window's find commands, reached from the cells'
// menu: the glyphs a picture on the clipboard shows, and the find window for
// names. Each goes to the glyph it finds as a click on its cell would; the
// main window knows nothing of them.
#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "app/find/FindNameWindow.h"

class Tmaindlg;

class FindCommands : public QObject {
    Q_OBJECT

public:
    // The find commands of `window`, made when first asked for; a child of it.
    static FindCommands& of(Tmaindlg& window);
    ~FindCommands() override;

    // Goes to the page of a glyph of the clipboard's picture and selects its
    // cell; again with the same picture, to the next one.
    void findClipboardPicture();
    // Opens the find window, which finds glyphs by name.
    void findName();

private:
    explicit FindCommands(Tmaindlg& window);

    // The search of one picture in one catalogue, and the match gone to last.
    struct PictureFind;

    Tmaindlg& window_;
    std::shared_ptr<PictureFind> pictureFind_;
    QPointer<TFindNameWindow> findNameWindow_;
};

// FindCommands::of(window).findClipboardPicture().
void FindClipboardPicture(Tmaindlg& window);
// Whether the clipboard holds a picture to find glyphs of.
bool CanFindClipboardPicture();
// FindCommands::of(window).findName().
void FindName(Tmaindlg& window);

// How long a picture search runs before it shows its progress.
extern std::chrono::milliseconds PictureSearchProgressDelay;

// Called on the search's own thread before each file with the number of
// files done, when set.
extern std::function<void(std::size_t done)> PictureSearchStep;
