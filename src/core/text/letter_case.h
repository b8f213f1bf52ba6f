// Letter case as the system knows it in byte strings: A-Z fold onto a-z and
// every other byte stays as it is, whatever the locale. Every place that
// lowers, raises, or compares names without regard to case does it here, so
// that the catalogue, the lists, the settings and the search agree on it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pixmoor {

// c with A-Z lowered.
constexpr unsigned char lowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// c with a-z raised.
constexpr unsigned char upperAscii(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// Eight bytes at once with A-Z lowered, as lowerAscii lowers each: a byte is
// upper case when its low seven bits lie from 'A' to 'Z' and its top bit is
// clear; adding 0x20 is then setting that bit. No sum carries into the next
// byte.
constexpr std::uint64_t lowerAsciiEight(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low7 = x & (0x7F * ones);
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t upper = atLeastA & ~pastZ & ~x & (0x80 * ones);
    return x | (upper >> 2);
}

inline void lowerAsciiInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
}

inline void upperAsciiInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(upperAscii(static_cast<unsigned char>(c)));
}

// A copy of text with the letters A-Z lowered; every other byte unchanged.
inline std::string lowerCaseAscii(std::string_view text)
{
    std::string result(text);
    lowerAsciiInPlace(result);
    return result;
}

// A copy of text with the letters a-z raised; every other byte unchanged.
inline std::string upperCaseAscii(std::string_view text)
{
    std::string result(text);
    upperAsciiInPlace(result);
    return result;
}

// The order of a and b with A-Z taken as a-z, byte by byte as unsigned
// values; a text that the other begins with comes first. Negative, 0 or
// positive, as memcmp.
constexpr int compareFolded(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = lowerAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = lowerAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// a before b in compareFolded's order.
constexpr bool lessFolded(std::string_view a, std::string_view b)
{
    return compareFolded(a, b) < 0;
}

// a and b alike but for the letter case of A-Z.
constexpr bool equalFolded(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && compareFolded(a, b) == 0;
}

// text ends in tail, the letter case of A-Z aside.
constexpr bool endsWithFolded(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && equalFolded(text.substr(text.size() - tail.size()), tail);
}

}  // namespace pixmoor
