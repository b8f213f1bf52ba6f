// Files read back whole, as bytes, by tests that check what was written.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The file's bytes, or nothing where it cannot be opened.
inline std::optional<std::string> readFileIfAny(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The file's bytes; none where it cannot be opened.
inline std::string readFile(const std::string& path) { return readFileIfAny(path).value_or(""); }
