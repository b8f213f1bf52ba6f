// The floors the benchmarks hold a loader against: the least reading a
// program can do to have a file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Open, reads into buffer until one returns nothing, close; returns the
// file's size. A read may return less than the file holds without its end
// being there, so a sound reader asks once more: two reads for a file that
// fits. Throws when the file cannot be read or does not fit.
std::size_t readWhole(const std::string& path, std::vector<std::uint8_t>& buffer);

// The least loading a file can do: readWhole into a buffer kept for every
// file.
void bareRead(const std::string& path);

}  // namespace bench
