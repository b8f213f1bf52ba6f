// Files read back whole, as bytes, by tests that check what was written.
#pragma once

#include <optional>
#include <string>

// The file's bytes, or nothing where it cannot be opened.
std::optional<std::string> readFileIfAny(const std::string& path);

// The file's bytes; none where it cannot be opened.
std::string readFile(const std::string& path);
