// The glyph catalogue: the bitmap files of one folder, named in lower case
// and sorted by bytes, each keeping the name that opens it on disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pixmoor {

inline constexpr std::size_t kCatalogueCapacity = 10000;

// A copy of text with the letters A-Z lowered; every other byte unchanged.
std::string lowerCaseAscii(std::string_view text);

struct CatalogueEntry {
    std::string name;      // lower-cased in A-Z only: the name shown and sorted
    std::string diskName;  // as the folder holds it: the name that opens the file
};

// Sorts by the unsigned bytes of name; entries with equal names keep their
// order (the order an exchange sort over the search results gives).
void sortCatalogue(std::vector<CatalogueEntry>& entries);

// The catalogue of dir, which is joined to "*.bmp" directly, as written. Only
// regular, non-hidden files are listed. Sorted, then cut to capacity.
std::vector<CatalogueEntry> readCatalogue(const std::string& dir, std::size_t capacity = kCatalogueCapacity);

}  // namespace pixmoor
