// Looking through a folder for the glyphs that appear in a picture.
#include "core/images/glyph_finder.h"

#include "core/images/bitmap_file_loader.h"
#include "core/text/errors.h"

namespace pixmoor {

// Walks the catalogue in order with one loader and one picture index for all entries, so the
// result holds ascending entry numbers. When the search is stopped, the matches found so far are
// dropped with it.
std::optional<std::vector<std::size_t>> findGlyphsInPicture(const std::string& folder, const Catalogue& names,
                                                            const PictureIndex& picture,
                                                            const ImageCountRule& imageCount,
                                                            const KeepSearching& keepSearching)
{
    std::vector<std::size_t> found;
    BitmapFileLoader loader(folder);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (keepSearching && !keepSearching(k))
            return std::nullopt;
        Bitmap glyph;
        try {
            glyph = loader.load(names.diskName(k));
        } catch (const Error&) {
            continue;
        }
        if (glyph.empty())
            continue;
        // Without a rule the whole bitmap is one image. A rule's answer is passed on as it is,
        // because find brings it into 1 to 4.
        const int count = imageCount ? imageCount(glyph.width, glyph.height) : 1;
        if (picture.find(glyph, count))
            found.push_back(k);
    }
    return found;
}

}  // namespace pixmoor
