// Decoding a Windows or OS/2 bitmap file held in memory; the rules for
// broken files are stated at the top of bitmap_decoder.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "core/images/bitmap.h"

namespace pixmoor {

// The largest image decoded: width * height * 4 bytes may not exceed this.
inline constexpr std::uint64_t kMaxBitmapPixelBytes = 64ull * 1024 * 1024;

// Decodes a whole bitmap file held in memory. Zero bytes give an empty
// bitmap. Throws StreamReadError or InvalidBitmapError (core/text/errors.h).
Bitmap decodeBitmap(std::span<const std::uint8_t> bytes);

}  // namespace pixmoor
