// Files read back whole.
#include "support/file_bytes.h"

#include <fstream>
#include <sstream>

// Copies the file's stream buffer into a string, in binary mode; an empty file gives an empty
// string, not nothing.
std::optional<std::string> readFileIfAny(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string readFile(const std::string& path)
{
    return readFileIfAny(path).value_or("");
}
