// Letter case as the system knows it in byte strings: A-Z fold onto a-z and
// every other byte stays as it is, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace pixmoor {

// c with A-Z lowered.
constexpr unsigned char lowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline void lowerAsciiInPlace(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
}

// A copy of text with the letters A-Z lowered; every other byte unchanged.
inline std::string lowerCaseAscii(std::string_view text)
{
    std::string result(text);
    lowerAsciiInPlace(result);
    return result;
}

}  // namespace pixmoor
