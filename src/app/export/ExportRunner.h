// ExportRunner: an export from the window, run off the window's thread. Each
// pass (reading the glyphs, writing the files) is a long task
// (ui/forms/progress_task.h) while the window is drawn; past a short delay
// a progress box shows how far it is, with a Cancel that stops it at the
// next file and gives the window back at once. Before anything is written,
// files that are there already are asked about once for the run. At the
// end a results box tells what was written and what was not.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/images/glyph_export_run.h"

class QWidget;

struct ExportOutcome {
    bool cancelled = false;        // by Cancel, or by not replacing files there already
    std::size_t written = 0;
    std::vector<std::string> problems;  // one line each, as the run told them
};

// Plans and writes `run` into `folder` (for the words shown) from
// `window`, the main window, asking first when files of it are there
// already, and shows the outcome: at once, or, for a pass cancelled, once
// its thread has ended, so that the files it tells of are all there are. A
// close of the main window ends the export and shows nothing.
void RunExport(QWidget* window, std::unique_ptr<pixmoor::GlyphExportRun> run, const std::string& folder);

// Shows the outcome: the files written, the lines told, and a button that
// shows the folder in the file manager.
void ShowExportResults(QWidget* parent, const ExportOutcome& outcome, const std::string& folder);

// How long a pass runs before it shows its progress.
extern std::chrono::milliseconds ExportProgressDelay;
