// libFuzzer target for the looks of a glyph as the folder commands weigh
// them: any bytes that decode give, at every image count, the key read from
// the bitmap that the drawn cells give, an up look without a pixel unlike
// itself, and the check's findings for it; anything else (a crash, a
// sanitizer report, an exception) is a finding.
#include "core/files/catalogue.h"
#include "core/images/bitmap_decoder.h"
#include "core/images/folder_check.h"
#include "core/images/glyph_twins.h"
#include "core/text/errors.h"

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pixmoor::Bitmap glyph;
    try {
        glyph = pixmoor::decodeBitmap({data, size});
    } catch (const pixmoor::Error&) {
        return 0;
    }
    for (int count = 1; count <= 4; ++count) {
        const pixmoor::LooksKey key = pixmoor::looksKey(glyph, count);
        if (const std::optional<pixmoor::LooksKey> drawn = pixmoor::looksKeyAsDrawn(glyph, count); drawn && *drawn != key)
            __builtin_trap();
        const pixmoor::UpLook up = pixmoor::upLook(glyph, count);
        if (pixmoor::differingPixels(up, up, 0) != 0)
            __builtin_trap();
    }
    const pixmoor::Catalogue names(std::vector<std::string>{"glyph.bmp"});
    for (pixmoor::ImageChoice choice : {pixmoor::ImageChoice::Auto, pixmoor::ImageChoice::One}) {
        const auto findings = pixmoor::checkGlyphs(names, {{true, {}, glyph.width, glyph.height}}, choice);
        for (const pixmoor::CheckFinding& finding : findings)
            if (finding.entry != 0 || finding.what.empty())
                __builtin_trap();
    }
    return 0;
}
