// libFuzzer target for the bitmap decoder: any bytes either decode, with the
// facts of what was read, or raise one of our own errors; anything else (a
// crash, a sanitizer report, another exception) is a finding.
#include "core/images/bitmap_decoder.h"
#include "core/text/errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const pixmoor::DecodedBitmap decoded = pixmoor::decodeBitmapWithFacts({data, size});
        const pixmoor::Bitmap& bitmap = decoded.bitmap;
        // Every pixel of the result is there to read.
        if (bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height))
            __builtin_trap();
        // The facts tell of the file that was read, and its texts can be made.
        if (decoded.facts.fileSize != size || decoded.facts.pixelBytes > size)
            __builtin_trap();
        if (pixmoor::headerKindText(decoded.facts).empty() || pixmoor::compressionText(decoded.facts).empty())
            __builtin_trap();
    } catch (const pixmoor::Error&) {
    }
    return 0;
}
