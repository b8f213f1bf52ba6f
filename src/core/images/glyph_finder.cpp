// Looking through a folder for the glyphs that appear in a picture.
#include "core/images/glyph_finder.h"

#include <algorithm>

#include "core/images/bitmap_file_loader.h"
#include "core/text/errors.h"

namespace pixmoor {

// Loads the entries of a catalogue one at a time, looks for each in the picture, and sorts the
// matches before returning them. One SearchWork serves the whole loop: it is asked before each
// load and after each search, and its state at the end decides which FolderSearchEnd is reported.
FolderSearch findGlyphsInPicture(const std::string& folder, const Catalogue& names, const PictureIndex& picture,
                                 const ImageCountRule& imageCount, SearchWork& work, const SearchProgress& progress)
{
    FolderSearch search;
    BitmapFileLoader loader(folder);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (progress)
            progress(k);
        if (!work.goOn())
            break;
        Bitmap glyph;
        try {
            glyph = loader.load(names.diskName(k));
        } catch (const Error&) {
            // The skipped file still uses up its k, so the entries in matches stay positions in
            // the catalogue.
            continue;
        }
        if (glyph.empty())
            continue;
        const int count = imageCount ? imageCount(glyph.width, glyph.height) : 1;
        if (const std::optional<PictureMatch> match = picture.find(glyph, count, work))
            search.matches.push_back({k, *match});
        // A match returned by the search that used up the work has been kept by now.
        if (work.ended())
            break;
    }
    if (work.stopped())
        search.end = FolderSearchEnd::Stopped;
    else if (work.exhausted())
        search.end = FolderSearchEnd::TooMuchWork;
    orderMatches(search.matches, picture.pixelSize());
    return search;
}

void orderMatches(std::vector<GlyphMatch>& matches, int pixelSize)
{
    std::stable_sort(matches.begin(), matches.end(), [pixelSize](const GlyphMatch& a, const GlyphMatch& b) {
        // Asked both ways round: only when neither match is better does the entry decide.
        if (betterMatch(a.match, b.match, pixelSize))
            return true;
        if (betterMatch(b.match, a.match, pixelSize))
            return false;
        return a.entry < b.entry;
    });
}

}  // namespace pixmoor
