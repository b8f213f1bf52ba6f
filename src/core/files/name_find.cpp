// Finding glyphs by name.
#include "core/files/name_find.h"

#include <algorithm>

#include "core/files/file_search.h"
#include "core/text/letter_case.h"

namespace pixmoor {

bool nameMatchesFindText(std::string_view text, std::string_view name)
{
    if (text.empty())
        return false;
    // One '*' or '?' anywhere makes the text cover the whole name: "ab" finds "cabin", while "ab*"
    // does not.
    if (text.find_first_of("*?") != std::string_view::npos)
        return matchesWildcard(text, name);
    const auto folded = [](char a, char b) {
        return lowerAscii(static_cast<unsigned char>(a)) == lowerAscii(static_cast<unsigned char>(b));
    };
    return std::search(name.begin(), name.end(), text.begin(), text.end(), folded) != name.end();
}

std::optional<std::size_t> findName(const Catalogue& names, std::string_view text, std::size_t from,
                                    FindDirection direction)
{
    const std::size_t n = names.size();
    if (n == 0)
        return std::nullopt;
    // The names on disk differ from the catalogue's only in A-Z, which the
    // match takes either way: no lower-case copy is made.
    if (direction == FindDirection::Next) {
        // For the last entry this gives n, which the remainder below turns into 0.
        const std::size_t start = from >= n ? 0 : from + 1;
        for (std::size_t step = 0; step < n; ++step) {
            // Starting one past `from`, the last step, n - 1, comes back to `from` itself, so a
            // sole match is found again.
            const std::size_t k = (start + step) % n;
            if (nameMatchesFindText(text, names.diskName(k)))
                return k;
        }
    } else {
        // Adding n first keeps the unsigned value from going below zero: with n = 5, entry 0 leads
        // to 4.
        const std::size_t start = from >= n ? n - 1 : (from + n - 1) % n;
        for (std::size_t step = 0; step < n; ++step) {
            // As step stays below n, start + n - step is at least 1, so walking backwards cannot
            // wrap the unsigned type.
            const std::size_t k = (start + n - step) % n;
            if (nameMatchesFindText(text, names.diskName(k)))
                return k;
        }
    }
    return std::nullopt;
}

}  // namespace pixmoor
