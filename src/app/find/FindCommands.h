// FindCommands: the main window's find commands, reached from the cells'
// menu: the glyphs a picture on the clipboard shows, and the find window for
// names. Each goes to the glyph it finds as a click on its cell would; the
// main window knows nothing of them.
//
// A search by picture is a long task (ui/forms/progress_task.h): on a
// thread of its own, the window drawn and taking no input but Escape, which
// cancels, and after half a second a progress box with Cancel. A cancel or
// a close of the main window ends the search within a tenth of a second,
// and the window never waits for the search's thread to end.
#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/find/FindNameWindow.h"
#include "app/find/PictureMatchesWindow.h"
#include "ui/forms/progress_task.h"

class Tmaindlg;

class FindCommands : public QObject {
    Q_OBJECT

public:
    // The find commands of `window`, made when first asked for; a child of it.
    static FindCommands& of(Tmaindlg& window);
    ~FindCommands() override;

    // Goes to the page of the glyph the clipboard's picture shows best and
    // selects its cell, listing the others when there are more; again with
    // the same picture, to the next best.
    void findClipboardPicture();
    // Opens the find window, which finds glyphs by name.
    void findName();

    // Whether a search by picture is still running, a cancelled one
    // included until it has ended.
    bool searching() const { return search_.busy(); }
    // The window that lists the last search's glyphs, once shown.
    TPictureMatchesWindow* matchesWindow() const { return matchesWindow_; }

private:
    explicit FindCommands(Tmaindlg& window);

    // The search of one picture in one catalogue, and the match gone to last.
    struct PictureFind;
    // One search by picture, shared with its thread.
    struct PictureJob;

    // The search itself, on its own thread.
    static void runSearch(PictureJob& job, const TaskControl& control);

    // Goes to match `line` of the last search.
    void goTo(std::size_t line);
    // A line of the matches window picked: its glyph, if the window still
    // shows the folder searched.
    void pick(std::size_t line);
    void showMatches();

    Tmaindlg& window_;
    ProgressTask search_;
    std::shared_ptr<PictureFind> pictureFind_;
    QPointer<TFindNameWindow> findNameWindow_;
    QPointer<TPictureMatchesWindow> matchesWindow_;
};

// FindCommands::of(window).findClipboardPicture().
void FindClipboardPicture(Tmaindlg& window);
// Whether the clipboard holds a picture to find glyphs of.
bool CanFindClipboardPicture();
// FindCommands::of(window).findName().
void FindName(Tmaindlg& window);

// How long a picture search runs before it shows its progress.
extern std::chrono::milliseconds PictureSearchProgressDelay;

// How many steps a picture search may take before it asks for a closer
// crop: SearchWork's default, which tests lower.
extern std::uint64_t PictureSearchSteps;
