// Building and ordering the glyph catalogue.
#include "core/catalogue.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "core/file_search.h"

namespace pixmoor {

namespace {

// Eight bytes at once with A-Z lowered: a byte is upper case when its low
// seven bits lie from 'A' to 'Z' and its top bit is clear; adding 0x20 is
// then setting that bit. No sum carries into the next byte.
std::uint64_t lowerEight(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low7 = x & (0x7F * ones);
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t upper = atLeastA & ~pastZ & ~x & (0x80 * ones);
    return x | (upper >> 2);
}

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
    value = lowerEight(value);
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
    const auto* na = reinterpret_cast<const unsigned char*>(names.data() + a.offset);
    const auto* nb = reinterpret_cast<const unsigned char*>(names.data() + b.offset);
    for (std::size_t i = kKeyBytes; i < a.length && i < b.length; ++i) {
        const unsigned char ca = lowerAscii(na[i]), cb = lowerAscii(nb[i]);
        if (ca != cb)
            return ca < cb;
    }
    if (a.length != b.length)
        return a.length < b.length;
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
