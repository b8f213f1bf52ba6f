// ExportCommands: the glyphs a scope names, taken from the grid as it is
// when the dialog closes, and the export run on them.
#include "app/export/ExportCommands.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "app/export/ExportDialog.h"
#include "app/export/ExportRunner.h"
#include "app/folder_chooser/Unit2.h"
#include "app/main_window/Unit1.h"
#include "core/files/folders.h"
#include "core/images/glyph_export_run.h"
#include "core/images/image_count.h"
#include "ui/forms/application.h"
#include "ui/forms/message_box.h"

namespace {

// The catalogue entries (from 0) of the page shown.
std::pair<std::size_t, std::size_t> pageEntries(const Tmaindlg& window)
{
    const std::int64_t first = std::max<std::int64_t>(0, (std::int64_t(window.CurrentPage) - 1) * kGlyphsPerPage);
    const std::int64_t end = std::clamp<std::int64_t>(first + kGlyphsPerPage, 0, window.GlyphCount);
    return {std::size_t(first), std::size_t(std::max(first, end))};
}

// The entry (from 0) cell `cell` shows, if it shows one.
std::optional<std::size_t> cellEntry(const Tmaindlg& window, int cell)
{
    if (cell < 1 || cell > kGlyphsPerPage || window.GlyphButtons[std::size_t(cell - 1)]->isHidden())
        return std::nullopt;
    const std::int64_t k = (std::int64_t(window.CurrentPage) - 1) * kGlyphsPerPage + cell - 1;
    if (k < 0 || k >= window.GlyphCount)
        return std::nullopt;
    return std::size_t(k);
}

}  // namespace

void ExportGlyphs(Tmaindlg& window, int cell)
{
    const std::optional<std::size_t> entry = cellEntry(window, cell);
    const auto [first, end] = pageEntries(window);
    const std::string glyphName = entry ? window.GlyphNames.name(*entry) : std::string();
    TExportDialog dialog(&window, window.SettingsFile, glyphName, int(end - first), window.GlyphCount);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.saveChoices();

    // Absolute: the working folder an empty or relative CurrentDir stands
    // for is the folder chooser's to move.
    std::string from = pixmoor::fs::absolutePath(CurrentDir);
    if (!from.empty() && from.back() != '/')
        from += '/';
    std::vector<pixmoor::ExportGlyph> glyphs;
    std::size_t from0 = first, to = end;
    switch (dialog.scope()) {
    case ExportScope::Glyph:
        from0 = entry.value_or(0);
        to = entry ? *entry + 1 : 0;
        break;
    case ExportScope::Page:
        break;
    case ExportScope::Folder:
        from0 = 0;
        to = std::size_t(window.GlyphCount);
        break;
    }
    for (std::size_t k = from0; k < to; ++k)
        glyphs.emplace_back(pixmoor::ExportGlyph{from, std::string(window.GlyphNames.diskName(k))});

    std::string folder = dialog.folder();
    if (!folder.empty())
        folder = pixmoor::fs::absolutePath(folder);
    const std::string made = pixmoor::makeFolders(folder);
    if (!made.empty()) {
        MessageDlg("The folder " + folder + " cannot be made: " + made, TMsgDlgType::mtError);
        return;
    }
    // The grid's own image count, as the selector says now.
    const pixmoor::ImageChoice choice = pixmoor::imageChoiceOfText(window.ComboBox2->Text());
    const pixmoor::ImageCountRule imageCount = [choice](int width, int height) {
        return pixmoor::cellImageCount(choice, width, height);
    };
    RunExport(&window, std::make_unique<pixmoor::GlyphExportRun>(folder, std::move(glyphs), dialog.choices(), imageCount),
              folder);
}
