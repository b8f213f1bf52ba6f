// Building and ordering the glyph catalogue.
#include "core/catalogue.h"

#include <algorithm>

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
    // std::string compares through char_traits<char>, which orders bytes as
    // unsigned values, so "é..." sorts after every ASCII name.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CatalogueEntry& a, const CatalogueEntry& b) { return a.name < b.name; });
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
