// Building and ordering the glyph catalogue.
#include "core/files/catalogue.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "core/files/file_search.h"

namespace pixmoor {

namespace {

// Sorting small keys instead of the names: the first sixteen bytes of a
// lower-cased name as two big-endian words decide nearly every comparison
// of real file names without touching the names. Names hold no NUL byte, so
// the zero padding orders a shorter name before a longer one that begins
// with it. The offset into the name buffer grows in search order and so
// breaks ties.
struct Key {
    std::uint64_t high;
    std::uint64_t low;
    std::uint32_t offset;
    std::uint32_t length;
};

constexpr std::size_t kKeyBytes = 16;

std::uint64_t word(const char* bytes, std::size_t count)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, std::min<std::size_t>(count, 8));
    value = lowerAsciiEight(value);
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap64(value);
    return value;
}

Key keyOf(const std::string& names, std::uint32_t offset, std::uint32_t length)
{
    const char* name = names.data() + offset;
    return {word(name, length), length > 8 ? word(name + 8, length - 8) : 0, offset, length};
}

bool before(const std::string& names, const Key& a, const Key& b)
{
    if (a.high != b.high)
        return a.high < b.high;
    if (a.low != b.low)
        return a.low < b.low;
    // Equal keys: names no NUL is part of are then either alike and shorter
    // than a key, or both at least a key long, and their rest decides.
    if (a.length >= kKeyBytes) {
        const std::string_view view(names);
        if (const int order = compareFolded(view.substr(a.offset + kKeyBytes, a.length - kKeyBytes),
                                            view.substr(b.offset + kKeyBytes, b.length - kKeyBytes)))
            return order < 0;
    }
    return a.offset < b.offset;
}

}  // namespace

Catalogue::Catalogue(const std::vector<std::string>& found, std::size_t capacity)
{
    for (const std::string& name : found)
        add(name);
    order(capacity);
}

void Catalogue::clear()
{
    names_.clear();
    slots_.clear();
}

void Catalogue::name(std::size_t i, std::string& text) const
{
    text.assign(diskName(i));
    lowerAsciiInPlace(text);
}

void Catalogue::add(std::string_view diskName)
{
    // Offsets are 32 bits: a folder whose bitmap names alone pass 4 GiB
    // (some sixteen million files) is listed up to there.
    if (names_.size() + diskName.size() > std::numeric_limits<std::uint32_t>::max())
        return;
    slots_.push_back({std::uint32_t(names_.size()), std::uint32_t(diskName.size())});
    names_.append(diskName);
}

void Catalogue::order(std::size_t capacity)
{
    std::vector<Key> keys;
    keys.reserve(slots_.size());
    for (const Slot& slot : slots_)
        keys.push_back(keyOf(names_, slot.offset, slot.length));
    // The offset breaks every tie, so the order is total and a partial sort
    // keeps exactly what a whole sort would keep first.
    const auto less = [this](const Key& a, const Key& b) { return before(names_, a, b); };
    const std::size_t kept = std::min(capacity, keys.size());
    if (kept < keys.size())
        std::partial_sort(keys.begin(), keys.begin() + std::ptrdiff_t(kept), keys.end(), less);
    else
        std::sort(keys.begin(), keys.end(), less);
    slots_.resize(kept);
    if (kept == keys.size()) {
        for (std::size_t i = 0; i < kept; ++i)
            slots_[i] = {keys[i].offset, keys[i].length};
        return;
    }
    // The names cut off would stay in the buffer for the catalogue's life.
    std::string names;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < kept; ++i)
        bytes += keys[i].length;
    names.reserve(bytes);
    for (std::size_t i = 0; i < kept; ++i) {
        slots_[i] = {std::uint32_t(names.size()), keys[i].length};
        names.append(names_, keys[i].offset, keys[i].length);
    }
    names_ = std::move(names);
}

Catalogue readCatalogue(const std::string& dir, std::size_t capacity)
{
    Catalogue catalogue;
    FileSearch search(dir + "*.bmp", faReadOnly | faArchive);
    for (std::string_view name; search.next(name);)
        catalogue.add(name);
    catalogue.order(capacity);
    return catalogue;
}

}  // namespace pixmoor
