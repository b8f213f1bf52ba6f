// The main window's find commands: glyphs found in the clipboard's picture,
// and the find window for names.
#include "app/find/FindCommands.h"

#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/find/FindNameWindow.h"
#include "app/folder_chooser/Unit2.h"
#include "app/main_window/Unit1.h"
#include "core/images/glyph_finder.h"
#include "core/images/image_count.h"
#include "core/images/picture_search.h"
#include "ui/forms/message_box.h"
#include "ui/forms/window_place.h"
#include "ui/glyphs/searchable_picture.h"
#include "ui/text/clipboard.h"

// The command again with the same picture goes to the next match.
struct FindCommands::PictureFind {
    std::string folder;
    std::string countText;
    QImage image;
    pixmoor::Catalogue names;  // as searched: a pick checks that the window still shows them
    std::vector<pixmoor::GlyphMatch> matches;
    std::uint64_t picturePixels = 0;
    std::size_t current = 0;  // into matches
};

// What the window gives a search and, once the search has finished, its
// answer.
struct FindCommands::PictureJob {
    QImage image;
    std::string folder;
    pixmoor::Catalogue names;
    std::string countText;
    std::shared_ptr<const PictureFind> last;

    bool again = false;  // the last search's picture: its next match
    pixmoor::FolderSearchEnd end = pixmoor::FolderSearchEnd::Finished;
    std::shared_ptr<PictureFind> found;
};

FindCommands& FindCommands::of(Tmaindlg& window)
{
    auto* commands = window.findChild<FindCommands*>(QString(), Qt::FindDirectChildrenOnly);
    if (!commands)
        commands = new FindCommands(window);
    return *commands;
}

FindCommands::FindCommands(Tmaindlg& window) : QObject(&window), window_(window), search_(&window) {}

FindCommands::~FindCommands() = default;

// A search that takes longer than this shows its progress, with Cancel.
std::chrono::milliseconds PictureSearchProgressDelay{500};
std::uint64_t PictureSearchSteps = pixmoor::SearchWork::kDefaultSteps;

void FindCommands::runSearch(PictureJob& job, const TaskControl& control)
{
    const std::shared_ptr<const PictureFind>& last = job.last;
    if (last && last->folder == job.folder && last->countText == job.countText
        && last->names.size() == job.names.size() && !last->matches.empty() && last->image == job.image) {
        job.again = true;
        return;
    }
    const std::stop_token stop = control.stopToken();
    pixmoor::Bitmap picture = searchablePicture(job.image);
    const std::uint64_t pixels = picture.pixels.size();
    std::optional<pixmoor::PictureIndex> index = pixmoor::PictureIndex::make(std::move(picture), stop);
    if (!index) {
        job.end = pixmoor::FolderSearchEnd::Stopped;
        return;
    }
    pixmoor::SearchWork work(stop, PictureSearchSteps);
    // The grid's rule, as the selector said when the search began. A count
    // of 0 ("Auto" for a glyph narrower than high) leaves a cell the count
    // it had; a cell that never had another has 1.
    const pixmoor::ImageChoice choice = pixmoor::imageChoiceOfText(job.countText);
    const pixmoor::ImageCountRule imageCount = [choice](int width, int height) {
        return pixmoor::cellImageCount(choice, width, height);
    };
    const std::size_t total = job.names.size();
    const pixmoor::FolderSearch search = pixmoor::findGlyphsInPicture(
        job.folder, job.names, *index, imageCount, work, [&control, total](std::size_t done) { control(done, total); });
    job.end = search.end;
    auto found = std::make_shared<PictureFind>();
    // The job is done with: what it searched is the answer's to keep.
    found->folder = std::move(job.folder);
    found->countText = std::move(job.countText);
    found->image = std::move(job.image);
    found->names = std::move(job.names);
    found->matches = search.matches;
    found->picturePixels = pixels;
    job.found = std::move(found);
}

void FindCommands::findClipboardPicture()
{
    Tmaindlg& w = window_;
    const QImage image = Clipboard().image();
    if (image.isNull()) {
        MessageDlg("The clipboard holds no picture.", TMsgDlgType::mtInformation);
        return;
    }
    if (std::size_t(image.width()) * std::size_t(image.height()) > pixmoor::kMaxPicturePixels) {
        MessageDlg("The picture on the clipboard is too large to search: "
                       + std::to_string(image.width()) + " x " + std::to_string(image.height())
                       + " pixels, where 4096 x 4096 is the most.",
                   TMsgDlgType::mtInformation);
        return;
    }

    auto job = std::make_shared<PictureJob>();
    job->image = image;
    job->folder = CurrentDir;
    job->names = w.GlyphNames;
    job->countText = w.ComboBox2->Text();
    job->last = pictureFind_;
    // Cancelled or closed, the search ends on its own thread, which keeps
    // the job until then.
    if (runWithProgress(search_, QStringLiteral("Find Clipboard Picture"),
                        QStringLiteral("Looking for the glyphs of the picture on the clipboard..."),
                        PictureSearchProgressDelay, [job](const TaskControl& control) { runSearch(*job, control); })
        != TaskEnd::Finished)
        return;
    if (job->again) {
        goTo((pictureFind_->current + 1) % pictureFind_->matches.size());
        return;
    }
    if (job->end == pixmoor::FolderSearchEnd::TooMuchWork) {
        MessageDlg("Searching the picture on the clipboard would take too long: crop it closer round the glyph, "
                   "copy it and try again.",
                   TMsgDlgType::mtInformation);
        return;
    }
    if (job->end != pixmoor::FolderSearchEnd::Finished || !job->found)
        return;
    if (job->found->matches.empty()) {
        if (matchesWindow_)
            matchesWindow_->hide();
        MessageDlg("No glyph of this folder appears in the picture on the clipboard.", TMsgDlgType::mtInformation);
        return;
    }
    pictureFind_ = job->found;
    if (pictureFind_->matches.size() > 1 || (matchesWindow_ && matchesWindow_->isVisible()))
        showMatches();
    goTo(0);
}

void FindCommands::showMatches()
{
    const PictureFind& find = *pictureFind_;
    std::vector<TPictureMatchesWindow::Line> lines;
    for (const pixmoor::GlyphMatch& m : find.matches)
        lines.push_back({find.names.name(m.entry), m.match.scale,
                         find.picturePixels ? double(m.match.pixels) / double(find.picturePixels) : 0.0});
    TPictureMatchesWindow* window = matchesWindow_;
    if (!window) {
        window = new TPictureMatchesWindow(&window_, [this](std::size_t line) { pick(line); });
        matchesWindow_ = window;
        // Beside the main window rather than over the grid it points into,
        // where the screen has room; the keyboard stays with the main
        // window, and the window switcher reaches the list.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        if (const QScreen* screen = window_.screen()) {
            // Its frame as wide as the main window's.
            const QRect main = window_.frameGeometry();
            const QSize frame = main.size() - window_.size();
            const QRect place = pixmoor::ui::placeBeside(screen->availableGeometry(), main, main,
                                                         window->size() + frame, QSize(260, 160) + frame, 8);
            window->resize(place.size() - frame);
            window->move(place.topLeft());
        }
    }
    window->setLines(lines, 0);
    window->show();
    window->raise();
}

void FindCommands::pick(std::size_t line)
{
    const PictureFind* find = pictureFind_.get();
    const Tmaindlg& w = window_;
    if (!find || line >= find->matches.size())
        return;
    const std::size_t entry = find->matches[line].entry;
    if (CurrentDir != find->folder || w.GlyphNames.size() != find->names.size()
        || w.GlyphNames.diskName(entry) != find->names.diskName(entry)) {
        if (matchesWindow_)
            matchesWindow_->setNote(QStringLiteral("The main window shows another folder now: "
                                                   "find the picture again to go to these glyphs."));
        return;
    }
    goTo(line);
}

void FindCommands::goTo(std::size_t line)
{
    pictureFind_->current = line;
    if (matchesWindow_)
        matchesWindow_->setCurrent(line);
    window_.GoToGlyph(int(pictureFind_->matches[line].entry) + 1);
}

bool CanFindClipboardPicture()
{
    return Clipboard().hasImage();
}

void FindCommands::findName()
{
    TFindNameWindow* window = findNameWindow_;
    if (!window) {
        window = new TFindNameWindow(&window_);
        findNameWindow_ = window;
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->Text->setFocus();
    window->Text->selectAll();
}

void FindClipboardPicture(Tmaindlg& window)
{
    FindCommands::of(window).findClipboardPicture();
}

void FindName(Tmaindlg& window)
{
    FindCommands::of(window).findName();
}
