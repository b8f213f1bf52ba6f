// Reading a catalogue's glyphs one after another.
#include "core/images/glyph_scan.h"

#include "core/images/bitmap_file_loader.h"
#include "core/text/errors.h"

namespace pixmoor {

// Loads each catalogue entry in order and hands it to visit, as a bitmap or as an error message; a
// file that fails does not end the scan.
bool scanGlyphs(const std::string& folder, const Catalogue& names, const KeepGoing& keepGoing,
                const GlyphVisit& visit, const PartChoice& choose)
{
    BitmapFileLoader loader(folder);
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Not asked after the last file, so a stop wished for during that visit still returns
        // true.
        if (keepGoing && !keepGoing(k))
            return false;
        Bitmap glyph;
        try {
            glyph = choose ? loader.load(names.diskName(k), choose) : loader.load(names.diskName(k));
        } catch (const Error& error) {
            const std::string problem = error.what();
            visit(k, nullptr, &problem);
            continue;
        }
        visit(k, &glyph, nullptr);
    }
    return true;
}

}  // namespace pixmoor
