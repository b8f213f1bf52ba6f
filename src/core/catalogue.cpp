// Building and ordering the glyph catalogue.
#include "core/catalogue.h"

#include <algorithm>
#include <cstdint>

#include "core/file_search.h"

namespace pixmoor {

std::string lowerCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return result;
}

namespace {

// The positions of names in catalogue order: by the unsigned bytes of each
// name as lowered by lower (the identity for names already lowered), ties
// in their given order.
//
// Small keys are sorted instead of the strings: the first sixteen bytes of
// a name, big-endian, decide nearly every comparison of real file names
// without touching the strings, and the position breaks ties. Names hold no
// NUL byte, so zero padding orders a shorter name before a longer one that
// begins with it.
template <class Lower>
std::vector<std::uint32_t> catalogueOrder(const std::vector<std::string>& names, Lower lower)
{
    struct Key {
        std::uint64_t high;
        std::uint64_t low;
        std::uint32_t index;
    };
    constexpr std::size_t kPrefix = 16;
    const auto word = [&lower](const std::string& name, std::size_t from) {
        std::uint64_t value = 0;
        for (std::size_t b = from; b < from + 8; ++b)
            value = (value << 8) | (b < name.size() ? lower(static_cast<unsigned char>(name[b])) : 0u);
        return value;
    };
    std::vector<Key> keys(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        keys[i] = {word(names[i], 0), word(names[i], 8), static_cast<std::uint32_t>(i)};
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const std::string& na = names[a.index];
        const std::string& nb = names[b.index];
        for (std::size_t i = kPrefix; i < na.size() || i < nb.size(); ++i) {
            if (i >= na.size() || i >= nb.size())
                return na.size() < nb.size();
            const unsigned ca = lower(static_cast<unsigned char>(na[i]));
            const unsigned cb = lower(static_cast<unsigned char>(nb[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.index < b.index;
    });
    std::vector<std::uint32_t> order(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].index;
    return order;
}

unsigned lowerByte(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

}  // namespace

void sortCatalogue(std::vector<CatalogueEntry>& entries)
{
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const CatalogueEntry& entry : entries)
        names.push_back(entry.name);
    std::vector<CatalogueEntry> sorted;
    sorted.reserve(entries.size());
    for (std::uint32_t i : catalogueOrder(names, [](unsigned c) { return c; }))
        sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

std::vector<CatalogueEntry> readCatalogue(const std::string& dir, std::size_t capacity)
{
    // The search's names are ordered as lowered without lowering them all
    // first, and only the entries kept are built.
    std::vector<std::string> found = findFiles(dir + "*.bmp", faReadOnly | faArchive);
    const std::vector<std::uint32_t> order = catalogueOrder(found, lowerByte);
    std::vector<CatalogueEntry> entries;
    entries.reserve(std::min(capacity, order.size()));
    for (std::size_t i = 0; i < order.size() && i < capacity; ++i) {
        std::string& diskName = found[order[i]];
        entries.push_back({lowerCaseAscii(diskName), std::move(diskName)});
    }
    return entries;
}

}  // namespace pixmoor
