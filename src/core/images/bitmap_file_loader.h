// Loading bitmap files from disk: one file by its path, or the files of one
// folder through a loader that keeps its folder and buffer from file to file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/images/bitmap.h"
#include "core/images/bitmap_decoder.h"

namespace pixmoor {

// loadBitmapFile refuses larger files rather than reading them whole; every
// bitmap within the pixel limit fits in far less.
inline constexpr std::uint64_t kMaxBitmapFileBytes = 128ull * 1024 * 1024;

// Reads and decodes the file at path (a byte string, as the file system
// spells it). Throws FileOpenError when it cannot be opened, StreamReadError
// when a read fails or the file keeps changing while it is read, else as
// decodeBitmap (bitmap_decoder.h) does.
Bitmap loadBitmapFile(const std::string& path);
// The same, with the file's facts (bitmap_decoder.h).
DecodedBitmap loadBitmapFileWithFacts(const std::string& path);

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
    // load holding only the part choose gives (decodeBitmapPart).
    Bitmap load(std::string_view name, const PartChoice& choose);
    DecodedBitmap loadWithFacts(std::string_view name);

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
