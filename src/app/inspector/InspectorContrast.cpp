// The contrast facts, worked out by core's rules (look_contrast.h) over the
// looks the inspector shows.
#include "app/inspector/InspectorContrast.h"

#include <string>

#include "app/inspector/InspectorViews.h"
#include "core/images/glyph_strip.h"
#include "core/images/look_contrast.h"
#include "core/text/letter_case.h"

// Puts core's contrast ratios into words, one line for each inspected look, with its faces joined
// in the order of kLookFaces. An empty bitmap or an image count outside 1 to kMaxImageCount gives
// no lines at all.
FactLines contrastFacts(const pixmoor::Bitmap& bitmap, int imageCount, const pixmoor::ButtonColors& colors,
                        int cellSide)
{
    FactLines lines;
    if (bitmap.empty() || imageCount < 1 || imageCount > pixmoor::kMaxImageCount)
        return lines;
    for (const InspectedLook& look : kInspectedLooks) {
        std::string text;
        const auto ratios =
            pixmoor::glyphContrasts(bitmap, imageCount, look.look, look.hot, cellSide, cellSide, colors);
        for (pixmoor::LookFace face : pixmoor::kLookFaces) {
            const std::optional<double> ratio = ratios[std::size_t(face)];
            // One face without a ratio settles the whole look: the text replaces ratios already
            // written, so a line never mixes the two.
            if (!ratio) {
                text = "nothing drawn";
                break;
            }
            if (!text.empty())
                text += ", ";
            text += pixmoor::contrastText(*ratio) + " on the " + pixmoor::lowerCaseAscii(lookFaceName(face));
            // Judged on the ratio itself, not on its written form.
            if (*ratio < pixmoor::kLeastContrast)
                text += " (below 3:1)";
        }
        lines.emplace_back(std::string(look.name) + " look contrast", text);
    }
    return lines;
}
