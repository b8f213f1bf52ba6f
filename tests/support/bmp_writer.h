// Bitmap files written field by field, for the tests and the benchmarks: the
// headers with every field settable (odd header sizes, masks inside or after
// the header, 3- or 4-byte colour entries, any pixel offset), rows packed at
// 1 to 32 bits a pixel or run-length coded, and pictures of palette indices
// written in the formats glyph folders hold, with the pixels a decoder must
// make of them. Every file is laid out by Bmp, so the tests and the
// benchmarks agree on what a bitmap file is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/images/bitmap.h"

namespace bmp {

using Bytes = std::vector<std::uint8_t>;

// Pixel values of rows, top row first: palette indices up to 8 bits a pixel,
// 16- and 32-bit words as stored, 0xRRGGBB at 24 bits.
using Rows = std::vector<std::vector<std::uint32_t>>;

enum Compression : std::uint32_t { RGB = 0, RLE8 = 1, RLE4 = 2, BITFIELDS = 3, ALPHABITFIELDS = 6 };

// A bitmap file as it would be written, with each field settable. Fields a
// header is too short for are left out.
struct Bmp {
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bpp = 8;
    std::uint32_t compression = RGB;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMeter = 0;
    std::int32_t yPixelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::vector<std::uint32_t> masks;  // inside a header of 52 bytes or more, else after it
    std::vector<pixmoor::Rgb> palette;  // 3-byte entries after a 12-byte header, else 4
    Bytes pixels;                       // as stored
    std::optional<std::uint32_t> offBits;  // default: where the pixels are put

    Bytes bytes() const;
};

// Rows given top first, stored bottom-up (or top-down, for a negative
// height) and each padded to 4 bytes.
Bytes packRows(unsigned bpp, const Rows& rowsTopFirst, bool topDown = false);

// Rows of palette indices given top first as RLE4 or RLE8 codes, bottom row
// first, each ended by an end of line, the last by the end of the bitmap.
// Runs of three or more alike become encoded runs, the rest absolute runs
// (or short encoded runs where an absolute one must have at least three).
Bytes encodeRle(const Rows& rowsTopFirst, bool rle4);

// --- pictures in the formats of glyph folders

enum class Format { Bits1, Bits4, Bits8, Rle4, Rle8, Bits16, Bits16Fields, Bits24, Bits32Fields, Core4, Core8 };

unsigned bitsPerPixel(Format format);
Compression compressionOf(Format format);
// The 12-byte header of OS/2 1.x, with 3-byte colour entries.
bool coreHeader(Format format);

// A picture as palette indices, row 0 at the top, and its palette.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> index;
    std::vector<pixmoor::Rgb> palette;
};

struct Options {
    // The colour count written as the palette's length; else 0, which
    // stands for a table of 2^bpp entries.
    bool declareTableLength = false;
    // Rows stored top first; only uncompressed rows under a 40-byte header
    // can be.
    bool topDown = false;
};

struct File {
    Bytes bytes;
    std::vector<pixmoor::Rgb> expected;  // what decoding must give, row 0 at the top
};

// Up to 8 bits a pixel the palette is the colour table, written whole: a
// full table needs 2^bpp entries. 16 bits are 5-5-5, or 5-6-5 with fields;
// 32 bits have fields of 8 bits. The header carries 2835 pixels a metre
// and the size of the pixel data, as common writers put them.
File encode(const Picture& picture, Format format, const Options& options = {});

}  // namespace bmp
