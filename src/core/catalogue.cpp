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

void sortCatalogue(std::vector<CatalogueEntry>& entries)
{
    // Sorting 24-byte keys instead of the entries themselves: the first eight
    // bytes of a name, big-endian, decide most comparisons without touching
    // the strings, and the position breaks ties so that equal names keep the
    // search order. Names hold no NUL byte, so zero padding orders a shorter
    // name before a longer one that begins with it.
    struct Key {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<Key> keys(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        std::uint64_t prefix = 0;
        for (std::size_t b = 0; b < 8; ++b)
            prefix = (prefix << 8) | (b < name.size() ? static_cast<unsigned char>(name[b]) : 0u);
        keys[i] = {prefix, static_cast<std::uint32_t>(i)};
    }
    std::sort(keys.begin(), keys.end(), [&entries](const Key& a, const Key& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const std::string& na = entries[a.index].name;
        const std::string& nb = entries[b.index].name;
        if (na.size() > 8 || nb.size() > 8) {
            // std::string compares through char_traits<char>, which orders
            // bytes as unsigned values.
            const int order = std::string_view(na).substr(8).compare(std::string_view(nb).substr(8));
            if (order != 0)
                return order < 0;
        }
        return a.index < b.index;
    });
    std::vector<CatalogueEntry> sorted;
    sorted.reserve(entries.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(entries[key.index]));
    entries = std::move(sorted);
}

std::vector<CatalogueEntry> readCatalogue(const std::string& dir, std::size_t capacity)
{
    std::vector<std::string> found = findFiles(dir + "*.bmp", faReadOnly | faArchive);
    std::vector<CatalogueEntry> entries;
    entries.reserve(found.size());
    for (std::string& diskName : found)
        entries.push_back({lowerCaseAscii(diskName), std::move(diskName)});
    sortCatalogue(entries);
    if (entries.size() > capacity)
        entries.resize(capacity);
    return entries;
}

}  // namespace pixmoor
