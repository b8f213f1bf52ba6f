// ExportRunner: an export from the window, run off the window's thread. Each
// pass (reading the glyphs, writing the files) runs on a thread of its own
// while the window is drawn; past a short delay a progress box shows how
// far it is, with a Cancel that stops it at the next file. Before anything
// is written, files that are there already are asked about once for the
// run. At the end a results box tells what was written and what was not.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/images/glyph_export_run.h"

class QWidget;

struct ExportOutcome {
    bool cancelled = false;        // by Cancel, or by not replacing files there already
    std::size_t written = 0;
    std::vector<std::string> problems;  // one line each, as the run told them
};

// Plans and writes `run` into `folder` (for the words shown), asking first
// when files of it are there already.
ExportOutcome RunExportShowingProgress(QWidget* parent, pixmoor::GlyphExportRun& run, const std::string& folder);

// Shows the outcome: the files written, the lines told, and a button that
// shows the folder in the file manager.
void ShowExportResults(QWidget* parent, const ExportOutcome& outcome, const std::string& folder);

// How long a pass runs before it shows its progress.
extern std::chrono::milliseconds ExportProgressDelay;
// Called on the export's thread before each step with the step's number in
// its pass, when set: tests hold a pass there.
extern std::function<void(std::size_t done)> ExportStep;
