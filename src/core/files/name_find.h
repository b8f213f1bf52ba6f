// Finding glyphs by name in a catalogue: which names a typed text matches,
// and which entry the next or previous find goes to. The catalogue itself
// and its order stay as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/files/catalogue.h"

namespace pixmoor {

// Whether name matches the text typed: a text holding '*' or '?' is a
// wildcard for the whole name (as matchesWildcard in file_search.h), any
// other text matches a part of the name. A-Z and a-z match either case. An
// empty text matches nothing.
bool nameMatchesFindText(std::string_view text, std::string_view name);

enum class FindDirection { Next, Previous };

// The entry (counted from 0) a find goes to from entry `from`: the first
// matching entry after it (Next) or before it (Previous), going round at the
// catalogue's end, with `from` itself tried last. A `from` past the end
// stands for the place after the last entry. Nothing when no entry matches.
std::optional<std::size_t> findName(const Catalogue& names, std::string_view text, std::size_t from,
                                    FindDirection direction);

}  // namespace pixmoor
