// Decoding a Windows or OS/2 bitmap file held in memory; the rules for
// broken files are stated at the top of bitmap_decoder.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/images/bitmap.h"

namespace pixmoor {

// The largest image decoded: width * height * 4 bytes may not exceed this.
inline constexpr std::uint64_t kMaxBitmapPixelBytes = 64ull * 1024 * 1024;

// Decodes a whole bitmap file held in memory. Zero bytes give an empty
// bitmap. Throws StreamReadError or InvalidBitmapError (core/text/errors.h).
Bitmap decodeBitmap(std::span<const std::uint8_t> bytes);

// The part of an image a caller wants, chosen once the header has told the
// image's size (1 or more each way); tidyPart (bitmap.h) puts it right.
using PartChoice = std::function<BitmapPart(int width, int height)>;

// decodeBitmap, holding only the part choose gives (all of it when choose
// is empty or gives the whole image): the same pixels there, the same
// errors, the same empty bitmaps.
Bitmap decodeBitmapPart(std::span<const std::uint8_t> bytes, const PartChoice& choose);

// Which form of info header a file has.
enum class BitmapHeaderKind {
    None,     // a 0-byte file: no header at all
    Core,     // OS/2 1.x, 12 bytes, 3-byte colour entries
    Os2,      // OS/2 2.x, 16 to 64 bytes
    Windows,  // 40, 52, 56, 108 or 124 bytes
};

// What a file says about itself, as the decoder read it.
struct BitmapFacts {
    std::uint64_t fileSize = 0;
    BitmapHeaderKind headerKind = BitmapHeaderKind::None;
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, whichever way they are stored
    bool topDown = false;
    unsigned bitsPerPixel = 0;
    std::uint32_t compression = 0;   // as stored: 0 none, 1 RLE8, 2 RLE4, 3 and 6 bit fields
    std::uint64_t paletteEntries = 0;  // colour-table entries read from the file
    std::uint64_t pixelOffset = 0;     // where the pixels were taken to start
    // Bytes of pixel data in the file, and, for uncompressed rows, the bytes
    // all rows take (0 for run-length data, whose length is its own). Fewer
    // than needed is a file cut short: the missing rows read as zero bits.
    std::uint64_t pixelBytes = 0;
    std::uint64_t pixelBytesNeeded = 0;
};

struct DecodedBitmap {
    Bitmap bitmap;
    BitmapFacts facts;
};

// decodeBitmap with the facts of the file beside the bitmap; the same
// bitmap, the same errors.
DecodedBitmap decodeBitmapWithFacts(std::span<const std::uint8_t> bytes);

// "OS/2 12-byte core header", "Windows 40-byte header", "OS/2 2.x 64-byte
// header"; "none" for a 0-byte file.
std::string headerKindText(const BitmapFacts& facts);
// "none", "RLE8", "RLE4", "bit fields", "bit fields with alpha".
std::string compressionText(const BitmapFacts& facts);

}  // namespace pixmoor
