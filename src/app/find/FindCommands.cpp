// The main window's find commands: glyphs found in the clipboard's picture,
// and the find window for names.
#include "app/find/FindCommands.h"

#include <QLineEdit>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/find/FindNameWindow.h"
#include "app/main_window/Unit1.h"
#include "app/folder_chooser/Unit2.h"
#include "core/images/glyph_finder.h"
#include "core/images/picture_search.h"
#include "ui/forms/message_box.h"
#include "ui/forms/progress_task.h"
#include "ui/glyphs/searchable_picture.h"
#include "ui/text/clipboard.h"

// The command again with the same picture goes to the next match.
struct FindCommands::PictureFind {
    std::string folder;
    std::string countText;
    int glyphCount = 0;
    pixmoor::Bitmap picture;
    std::vector<std::size_t> matches;  // catalogue entries, from 0
    std::size_t current = 0;           // into matches
};

FindCommands& FindCommands::of(Tmaindlg& window)
{
    auto* commands = window.findChild<FindCommands*>(QString(), Qt::FindDirectChildrenOnly);
    if (!commands)
        commands = new FindCommands(window);
    return *commands;
}

FindCommands::FindCommands(Tmaindlg& window) : QObject(&window), window_(window) {}

FindCommands::~FindCommands() = default;

// A search that takes longer than this shows its progress, with Cancel.
std::chrono::milliseconds PictureSearchProgressDelay{500};
std::function<void(std::size_t done)> PictureSearchStep;

namespace {

// Runs search off the window's thread, so that the window keeps being drawn
// while a large folder is read, with its progress and Cancel. Nothing when
// cancelled.
std::optional<std::vector<std::size_t>> searchShowingProgress(
    QWidget* window, std::size_t total,
    const std::function<std::optional<std::vector<std::size_t>>(const pixmoor::KeepSearching&)>& search)
{
    std::optional<std::vector<std::size_t>> result;
    const bool finished = runWithProgress(
        window, QStringLiteral("Find Clipboard Picture"),
        QStringLiteral("Looking for the glyphs of the picture on the clipboard..."), PictureSearchProgressDelay,
        [&](const KeepGoing& keepGoing) {
            result = search([&](std::size_t n) { return keepGoing(n, total); });
        },
        PictureSearchStep);
    if (!finished)
        return std::nullopt;
    return result;
}

}  // namespace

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
    pixmoor::Bitmap picture = searchablePicture(image);
    const std::string countText = w.ComboBox2->Text();

    PictureFind* last = pictureFind_.get();
    if (last && last->folder == CurrentDir && last->countText == countText && last->glyphCount == w.GlyphCount
        && last->picture.width == picture.width && last->picture.height == picture.height
        && last->picture.pixels == picture.pixels) {
        last->current = (last->current + 1) % last->matches.size();
        w.GoToGlyph(int(last->matches[last->current]) + 1);
        return;
    }

    const pixmoor::PictureIndex index(picture);
    // A copy: the search reads it on another thread.
    const pixmoor::Catalogue names = w.GlyphNames;
    const std::string folder = CurrentDir;
    const pixmoor::ImageCountRule imageCount = [&w, countText](int width, int height) {
        // A count of 0 ("Auto" for a glyph narrower than high) leaves a cell
        // the count it had; a cell that never had another has 1.
        return std::clamp(w.GlyphImageCount(countText, height, width), 1, 4);
    };
    const std::optional<std::vector<std::size_t>> found =
        searchShowingProgress(&w, names.size(), [&](const pixmoor::KeepSearching& keepSearching) {
            return pixmoor::findGlyphsInPicture(folder, names, index, imageCount, keepSearching);
        });
    if (!found)
        return;
    if (found->empty()) {
        MessageDlg("No glyph of this folder appears in the picture on the clipboard.", TMsgDlgType::mtInformation);
        return;
    }
    auto memory = std::make_shared<PictureFind>();
    memory->folder = CurrentDir;
    memory->countText = countText;
    memory->glyphCount = w.GlyphCount;
    memory->picture = std::move(picture);
    memory->matches = *found;
    pictureFind_ = std::move(memory);
    w.GoToGlyph(int(pictureFind_->matches.front()) + 1);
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
