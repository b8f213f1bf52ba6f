// A decoded bitmap: 24-bit RGB pixels, rows top to bottom, and the loaders
// that make one from the bytes or the path of a Windows or OS/2 bitmap file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// The largest image decoded: width * height * 4 bytes may not exceed this.
inline constexpr std::uint64_t kMaxBitmapPixelBytes = 64ull * 1024 * 1024;

// loadBitmapFile refuses larger files rather than reading them whole; every
// bitmap within the pixel limit fits in far less.
inline constexpr std::uint64_t kMaxBitmapFileBytes = 128ull * 1024 * 1024;

// Decodes a whole bitmap file held in memory. Zero bytes give an empty
// bitmap. Throws StreamReadError or InvalidBitmapError (core/errors.h).
Bitmap decodeBitmap(std::span<const std::uint8_t> bytes);

// Reads and decodes the file at path (a byte string, as the file system
// spells it). Throws FileOpenError when it cannot be opened, else as above.
Bitmap loadBitmapFile(const std::string& path);

// Loads the bitmap files of one folder, as a page of glyphs does: each name
// is joined directly to the folder text given (which, like CurrentDir, need
// not end in a separator), opened relative to the folder, and read into a
// buffer kept for the next file. load(name) does what
// loadBitmapFile(folder + name) does, with the same errors and messages.
class BitmapFileLoader {
public:
    explicit BitmapFileLoader(std::string folder);
    ~BitmapFileLoader();
    BitmapFileLoader(const BitmapFileLoader&) = delete;
    BitmapFileLoader& operator=(const BitmapFileLoader&) = delete;

    Bitmap load(std::string_view name);

private:
    std::size_t read(std::string_view name);

    std::string folder_;  // as given: the paths in messages begin with it
    int dirFd_;           // what names are opened relative to
    std::string tail_;    // the part of folder_ within that folder, which every name opened begins with
    std::string relative_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
};

}  // namespace pixmoor
