// The glyphs the picture-search tests look for, drawn as character art: a
// floppy disk with a transparent ring round it and an arrow, each of two
// colours so that neither stands inside the other enlarged. 'm' is the
// glyphs' transparent colour, 'F' and 'G' two button faces.
#pragma once

#include <string>
#include <vector>

#include "support/glyph_art.h"

namespace search_art {

inline const glyph_art::Legend& palette()
{
    static const glyph_art::Legend colours = glyph_art::legend({
        {'m', pixmoor::rgb(255, 0, 255)}, {'F', pixmoor::rgb(0xC0, 0xC0, 0xC0)},
        {'G', pixmoor::rgb(0xEF, 0xEB, 0xE7)},
    });
    return colours;
}

inline pixmoor::Bitmap art(const std::vector<std::string>& rows) { return glyph_art::art(palette(), rows); }

inline const std::vector<std::string> kDisk = {
    "mmmmmm",
    "mkkkkm",
    "mkwwkm",
    "mkkkkm",
    "mkbbkm",
    "mmmmmm",
};
inline const std::vector<std::string> kArrow = {
    "mmkmm",
    "mkwkm",
    "kwwwk",
    "mmkmm",
    "mmmmm",
};

}  // namespace search_art
