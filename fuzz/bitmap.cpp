// libFuzzer target for the bitmap decoder: any bytes either decode or raise
// one of our own errors; anything else (a crash, a sanitizer report, another
// exception) is a finding.
#include "core/images/bitmap_decoder.h"
#include "core/text/errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const pixmoor::Bitmap bitmap = pixmoor::decodeBitmap({data, size});
        // Every pixel of the result is there to read.
        if (bitmap.pixels.size() != std::size_t(bitmap.width) * std::size_t(bitmap.height))
            __builtin_trap();
    } catch (const pixmoor::Error&) {
    }
    return 0;
}
