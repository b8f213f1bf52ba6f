// A decoded bitmap: 24-bit RGB pixels, rows top to bottom. The decoder
// (bitmap_decoder.h) makes one from a file's bytes, the loader
// (bitmap_file_loader.h) from a file on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmoor {

// One pixel as 0x00RRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (Rgb(r) << 16) | (Rgb(g) << 8) | Rgb(b);
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // width * height, row 0 is the top row

    bool empty() const { return width <= 0 || height <= 0; }
    Rgb at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

}  // namespace pixmoor
