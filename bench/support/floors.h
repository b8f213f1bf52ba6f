// The floors the benchmarks hold a loader against: the least reading a
// program can do to have a file in memory, and the least a job over a whole
// folder can do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/files/catalogue.h"

namespace bench {

// Open, reads into buffer until one returns nothing, close; returns the
// file's size. A read may return less than the file holds without its end
// being there, so a sound reader asks once more: two reads for a file that
// fits. Throws when the file cannot be read or does not fit.
std::size_t readWhole(const std::string& path, std::vector<std::uint8_t>& buffer);

// The least loading a file can do: readWhole into a buffer kept for every
// file.
void bareRead(const std::string& path);

// Every file of the catalogue read and decoded by the program's own loader,
// as any job that looks at each glyph must; the pixels decoded, a file that
// does not decode counting none.
std::size_t readAndDecode(const std::string& folder, const pixmoor::Catalogue& catalogue);

}  // namespace bench
