// The glyph catalogue: the bitmap files of one folder, named in lower case
// and sorted by bytes, each keeping the name that opens it on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/letter_case.h"

namespace pixmoor {

inline constexpr std::size_t kCatalogueCapacity = 10000;

// One entry as its readers see it.
struct CatalogueEntry {
    std::string name;           // lower-cased in A-Z only: the name shown and sorted
    std::string_view diskName;  // as the folder holds it: the name that opens the file;
                                // valid while the catalogue it came from is
};

// The entries in catalogue order: by the unsigned bytes of the lower-case
// names, entries with equal names in the order the search yielded them (the
// order an exchange sort over the search results gives). The names as the
// folder holds them stand in one buffer; the lower-case name, which differs
// from it only in A-Z, is made when an entry is read.
class Catalogue {
public:
    Catalogue() = default;
    // Names in the order a search yields them; ordered, then cut to capacity.
    explicit Catalogue(const std::vector<std::string>& found, std::size_t capacity = kCatalogueCapacity);

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    void clear();

    // Entry i, counted from 0.
    CatalogueEntry operator[](std::size_t i) const { return {name(i), diskName(i)}; }
    std::string name(std::size_t i) const { return lowerCaseAscii(diskName(i)); }
    // The same into text, whose room is reused: for one string kept over a page.
    void name(std::size_t i, std::string& text) const;
    std::string_view diskName(std::size_t i) const
    {
        return std::string_view(names_).substr(slots_[i].offset, slots_[i].length);
    }

private:
    friend Catalogue readCatalogue(const std::string& dir, std::size_t capacity);
    void add(std::string_view diskName);
    void order(std::size_t capacity);

    struct Slot {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::string names_;
    std::vector<Slot> slots_;
};

// The catalogue of dir, which is joined to "*.bmp" directly, as written. Only
// regular, non-hidden files are listed. Sorted, then cut to capacity.
Catalogue readCatalogue(const std::string& dir, std::size_t capacity = kCatalogueCapacity);

}  // namespace pixmoor
