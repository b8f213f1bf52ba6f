// Reading every glyph of a catalogue in turn, as a page loads them, for the
// commands that look at a whole folder: one loader and one buffer for all
// the files, one decoded bitmap at a time, and the caller asked before each
// file whether to go on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/files/catalogue.h"
#include "core/images/bitmap.h"
#include "core/images/bitmap_decoder.h"

namespace pixmoor {

// Asked before each file with the number of files done so far; false stops
// the work.
using KeepGoing = std::function<bool(std::size_t done)>;

// One file of the catalogue as read: entry counts from 0 in catalogue order;
// bitmap is null when the file did not load, problem then holds the
// loader's message (and is null otherwise). Both are valid during the call.
using GlyphVisit = std::function<void(std::size_t entry, const Bitmap* bitmap, const std::string* problem)>;

// Visits every entry of names, loaded from folder + its name on disk: whole,
// or the part `choose` names (bitmap_decoder.h) where a caller needs no
// more. False when keepGoing stopped it before the end.
bool scanGlyphs(const std::string& folder, const Catalogue& names, const KeepGoing& keepGoing,
                const GlyphVisit& visit, const PartChoice& choose = {});

}  // namespace pixmoor
