// libFuzzer target for the bitmap decoder: any bytes either decode, with the
// facts of what was read, or raise one of our own errors; the part a grid
// cell keeps holds the whole image's pixels at its places, or fails with the
// whole image's error, and costs what the part holds whatever size the
// header claims. Anything else (a crash, a sanitizer report, another
// exception, a part that allocates out of proportion) is a finding.
#include "core/images/bitmap_decoder.h"
#include "core/images/glyph_drawing.h"
#include "core/text/errors.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Bytes allocated while counting is on; the sanitizer runtime reports every
// allocation, operator new's included.
bool counting = false;
std::size_t allocated = 0;

void onMalloc(const volatile void*, std::size_t size)
{
    if (counting)
        allocated += size;
}

void onFree(const volatile void*) {}

// The grid's cells.
constexpr int kCell = 34;
// What a cell may hold of a glyph (glyph_drawing.h: a glyph held whole has
// at most twice what a part may name), and what making it may allocate: its
// store as it grows and is cut to size, and its lists of columns and rows.
constexpr std::size_t kMostHeld = 2 * std::size_t(kCell + 3) * 10 * (kCell + 3);
constexpr std::size_t kMostAllocated = 3 * sizeof(pixmoor::Rgb) * kMostHeld + 64 * 1024;
// Larger images are not decoded whole here: 64 MiB an input would leave the
// fuzzer little time for anything else, and the rules that refuse a file do
// not depend on which is asked for.
constexpr std::uint64_t kMostWholePixels = 1u << 20;

std::string errorOf(const pixmoor::Error& e)
{
    return e.what();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width = 0, height = 0;
    const pixmoor::PartChoice cell = [&](int w, int h) {
        width = w, height = h;
        return pixmoor::cellPart(w, h, kCell, kCell);
    };
    pixmoor::Bitmap part;
    std::string partError;
    allocated = 0;
    counting = true;
    try {
        part = pixmoor::decodeBitmapPart({data, size}, cell);
    } catch (const pixmoor::Error& e) {
        partError = errorOf(e);
    }
    counting = false;
    // A part's store is what its lists say, within a cell's bound, and
    // nothing larger was made on the way to it.
    if (partError.empty()) {
        if (!part.empty() && !part.complete())
            __builtin_trap();
        if (part.pixels.size() > kMostHeld)
            __builtin_trap();
    }
    if (allocated > kMostAllocated)
        __builtin_trap();
    if (std::uint64_t(width) * std::uint64_t(height) > kMostWholePixels)
        return 0;

    std::string wholeError;
    try {
        const pixmoor::DecodedBitmap decoded = pixmoor::decodeBitmapWithFacts({data, size});
        const pixmoor::Bitmap& bitmap = decoded.bitmap;
        // Every pixel of the result is there to read.
        if (bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height) || !bitmap.whole())
            __builtin_trap();
        // The facts tell of the file that was read, and its texts can be made.
        if (decoded.facts.fileSize != size || decoded.facts.pixelBytes > size)
            __builtin_trap();
        if (pixmoor::headerKindText(decoded.facts).empty() || pixmoor::compressionText(decoded.facts).empty())
            __builtin_trap();
        if (!bitmap.empty() && !(part == pixmoor::partOf(bitmap, cell(bitmap.width, bitmap.height))))
            __builtin_trap();
        if (bitmap.empty() && !part.empty())
            __builtin_trap();
    } catch (const pixmoor::Error& e) {
        wholeError = errorOf(e);
    }
    if (wholeError != partError)
        __builtin_trap();
    return 0;
}
