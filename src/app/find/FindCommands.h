// FindCommands: the main window's find commands, reached from the cells'
// menu: the glyphs a picture on the clipboard shows, and the find window for
// names. Each goes to the glyph it finds as a click on its cell would; the
// main window knows nothing of them.
//
// A search by picture runs on a thread of its own. Meanwhile the window is
// drawn and takes no input but Escape, which cancels; after half a second a
// progress box with Cancel shows. A cancel or a close of the main window
// ends the search within a tenth of a second, and the window never waits
// for the search's thread to end: a cancelled search ends on its own.
#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/find/FindNameWindow.h"
#include "app/find/PictureMatchesWindow.h"

class QEventLoop;
class QProgressDialog;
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
    bool searching() const;
    // The window that lists the last search's glyphs, once shown.
    TPictureMatchesWindow* matchesWindow() const { return matchesWindow_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FindCommands(Tmaindlg& window);

    // The search of one picture in one catalogue, and the match gone to last.
    struct PictureFind;
    // One search by picture, shared with its thread.
    struct PictureJob;
    enum class Waited { Done, Cancelled, Closed };

    // The search itself, on its own thread.
    static void runSearch(PictureJob& job);

    // Runs the user's events but their input until job is done, cancelled
    // or the main window closed.
    Waited waitFor(PictureJob& job);
    void cancel();
    // Goes to match `line` of the last search.
    void goTo(std::size_t line);
    // A line of the matches window picked: its glyph, if the window still
    // shows the folder searched.
    void pick(std::size_t line);
    void showMatches();
    // Stops every search and waits for its thread: only when the main
    // window goes, each thread ending within a tenth of a second.
    void endSearches();

    Tmaindlg& window_;
    std::shared_ptr<PictureFind> pictureFind_;
    QPointer<TFindNameWindow> findNameWindow_;
    QPointer<TPictureMatchesWindow> matchesWindow_;

    struct Running {
        std::thread thread;
        std::shared_ptr<PictureJob> job;
    };
    std::vector<Running> running_;

    // While a search is awaited.
    QEventLoop* waiting_ = nullptr;
    PictureJob* awaited_ = nullptr;
    Waited waited_ = Waited::Done;
    QPointer<QProgressDialog> progress_;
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

// Called on the search's own thread with the number of files done, before
// each file and every few microseconds of work inside one, when set.
extern std::function<void(std::size_t done)> PictureSearchStep;
