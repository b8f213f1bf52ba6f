// The line-end forms a settings file comes in (Unix, Windows, old Mac editors,
// and a Windows file passed twice through a text-mode copy), and fixtures
// written once with '|' for the line end.
#pragma once

#include <array>
#include <cstddef>
#include <string>

inline const std::array<std::string, 4> kLineEnds = {"\n", "\r\n", "\r", "\r\r\n"};

// text with every '|' made into end.
inline std::string withLineEnds(std::string text, const std::string& end)
{
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + end.size()))
        text.replace(at, 1, end);
    return text;
}
