// The glyphs of the benchmarks' folders, as people keep them: about 1 KB
// files of 16 to 48 pixels, strips of 1 to 4 images, in the formats such
// folders hold (mostly 4, 8 and 24 bits, some 1 bit, RLE8, RLE4, 16 and 32
// bits with bit fields, OS/2 core headers), under names of 8 to 40 bytes
// with blanks, hyphens, parentheses, mixed-case extensions and some accented
// UTF-8. Everything is drawn from the Random given, so a seed makes the same
// files everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/images/bitmap.h"
#include "random.h"

namespace bench {

// A glyph file in the format mix of real folders; throws if our decoder
// would not read it back exactly, so a benchmark never times error paths.
std::vector<std::uint8_t> makeGlyphFile(Random& random);

// A file whose header claims 4096 x 4096 over a few bytes of pixel data at
// most (54 to 130 bytes in all), in the formats of the mix: what a broken
// or hostile writer leaves in a glyph folder.
std::vector<std::uint8_t> makeLyingGlyphFile(Random& random);

// The k-th of three large pictures that end up in glyph folders beside the
// glyphs: a 4096 x 4096 photograph at 24 bits (48 MiB), a 4096 x 4096 sheet
// of glyphs at 8 bits (16 MiB) and a 1920 x 1080 screenshot in RLE8.
std::vector<std::uint8_t> makeLargePicture(Random& random, int k);

// The worst picture find by picture takes: the largest, 4096 x 4096, white
// on the left half and black on the right, so that every place of either
// colour is a place a glyph could stand.
pixmoor::Bitmap twoHalves();

// A glyph's file name of 8 to 40 bytes, as people name them: words joined by
// hyphens, blanks, underscores or run together, sometimes a size, a copy
// mark or an accented word, and the extension in any case.
std::string makeGlyphName(Random& random);

}  // namespace bench
