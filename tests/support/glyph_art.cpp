// Character art for pixel tests.
#include "support/glyph_art.h"

namespace glyph_art {

// Turns letters into colours and back through one map, so that bitmaps and failure texts read
// alike.
Legend legend(std::initializer_list<std::pair<const char, pixmoor::Rgb>> own)
{
    using pixmoor::rgb;
    Legend colours{
        {'k', rgb(0, 0, 0)},     {'w', rgb(255, 255, 255)}, {'g', rgb(128, 128, 128)},
        {'r', rgb(255, 0, 0)},   {'e', rgb(0, 255, 0)},     {'b', rgb(0, 0, 255)},
        {'y', rgb(255, 255, 0)}, {'c', rgb(0, 255, 255)},
    };
    // Letters already in the map keep their colour: a test's own 'k' would stay black.
    colours.insert(own);
    return colours;
}

pixmoor::Bitmap art(const Legend& colours, const std::vector<std::string>& rows)
{
    pixmoor::Bitmap b;
    b.height = int(rows.size());
    // The first row sets the width, so all rows must be as long.
    b.width = rows.empty() ? 0 : int(rows[0].size());
    // A letter missing from the legend throws from at().
    for (const std::string& row : rows)
        for (char c : row)
            b.pixels.push_back(colours.at(c));
    return b;
}

std::string lines(const std::vector<std::string>& rows)
{
    std::string out;
    for (const std::string& r : rows)
        out += r + '\n';
    return out;
}

char letter(const Legend& colours, std::optional<pixmoor::Rgb> c)
{
    char out = c ? '?' : '.';
    // Where two letters share a colour, the later in map order wins.
    for (const auto& [l, value] : colours)
        if (c && *c == value)
            out = l;
    return out;
}

}  // namespace glyph_art
