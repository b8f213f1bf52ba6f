// The check of a folder's glyphs, rule by rule.
#include "core/images/folder_check.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/images/glyph_drawing.h"
#include "core/images/glyph_scan.h"
#include "core/text/display_text.h"
#include "core/text/letter_case.h"

namespace pixmoor {
namespace {

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// Only 1 takes the singular, so 0 reads as the plural word.
std::string counted(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "a", "a" and "b", "a", "b" and "c": each quoted.
std::string quotedList(const std::vector<std::string_view>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += "\"" + std::string(names[i]) + "\"";
    }
    return text;
}

// How a loaded file is cut: the count a cell takes and the image size.
struct Cut {
    int asked = 0;  // what the choice asks for
    int count = 1;  // what a cell that never had another draws it with
    // Rounded down, so leftover columns belong to no image; 0 when the file has fewer columns than
    // images.
    int imageWidth = 0;
    // A file that did not load keeps the default cut, whose asked is 0, and so counts as having no
    // image.
    bool hasImage() const { return asked >= 1 && imageWidth > 0; }
};

Cut cutOf(const GlyphFileFacts& file, ImageChoice choice)
{
    Cut cut;
    cut.asked = askedImageCount(choice, file.width, file.height);
    // Starting from 1, an asked count below 1 leaves 1 and one above 4 gives 4, so the division
    // below cannot be by zero. An asked count of 6 on 96 columns gives count 4 and images 24 wide.
    cut.count = applyImageCount(1, cut.asked);
    cut.imageWidth = file.width / cut.count;
    return cut;
}

// What the grid draws wrong of a loaded file by its size alone.
void checkSize(const GlyphFileFacts& file, const Cut& cut, std::vector<std::string>& found)
{
    const std::string size = sizeText(file.width, file.height);
    // The first three cases return at once, since with no pixels or no image to measure the later
    // rules would only add misleading findings.
    if (file.width <= 0 || file.height <= 0) {
        found.push_back("holds no pixels (" + size + "): a button shows nothing of it");
        return;
    }
    // Here cut.count is just the fallback of 1. The cell's real count depends on what it showed
    // before, so nothing further can be said about the image size.
    if (cut.asked < 1) {
        found.push_back("is narrower than high (" + size +
                        "): \"Auto\" finds no image in it, so its cell keeps the image count of the glyph it "
                        "showed before");
        return;
    }
    // Four images asked of 3 columns give 3 / 4 = 0. Going on would also report those 3 columns as
    // left over.
    if (cut.imageWidth == 0) {
        found.push_back("is narrower than its " + counted(cut.count, "image", "images") + " (" + size +
                        "): a button shows no image of it");
        return;
    }
    // No return here, as the file is still drawn, cut into 4. With 98 columns and 6 images asked,
    // this finding gives images 24 wide and the next rule adds the 2 columns left over.
    if (cut.asked > kMaxImageCount) {
        found.push_back("is " + std::to_string(cut.asked) + " images wide by \"Auto\" (" + size +
                        "), but a button draws 4: it cuts it into 4 images " + std::to_string(cut.imageWidth) +
                        " pixels wide");
    }
    // The remainder is at most 3, as the count is 1 to 4, and 0 for a single image. For example,
    // 50 columns in 4 images of 12 leave the last 2 unshown.
    if (const int unshown = file.width % cut.count; unshown > 0)
        found.push_back("is " + std::to_string(file.width) + " pixels wide, which " +
                        counted(cut.count, "image", "images") + " of " + std::to_string(cut.imageWidth) +
                        " do not fill: " + (unshown == 1 ? "its last column is" : "its last " +
                        std::to_string(unshown) + " columns are") + " never shown");
    // One image is measured, not the strip: 128 x 32 cut into 4 passes, as a side of exactly 32
    // still fits.
    if (cut.imageWidth > kCellInnerSide || file.height > kCellInnerSide)
        found.push_back((cut.count == 1 ? "its image is " : "its images are ") +
                        sizeText(cut.imageWidth, file.height) + ", larger than the " +
                        sizeText(kCellInnerSide, kCellInnerSide) + " a cell shows: the grid cuts " +
                        (cut.count == 1 ? "it" : "them") + " off");
}

// The image size at least half of those with an image share, when no
// other size is as common.
struct CommonSize {
    int width = 0;
    int height = 0;
    // The files whose image has this size.
    std::size_t sharing = 0;
    // The files with an image of whatever size, the total that sharing is measured against.
    std::size_t of = 0;
};

// Counts the files for each image size and keeps the largest count, noting whether another size
// equals it. Files that do not load or have no image are left out of both the counts and the
// total.
std::optional<CommonSize> commonSize(const std::vector<GlyphFileFacts>& facts, const std::vector<Cut>& cuts)
{
    std::map<std::pair<int, int>, std::size_t> sizes;
    std::size_t of = 0;
    for (std::size_t k = 0; k < facts.size(); ++k) {
        if (!facts[k].loads || !cuts[k].hasImage())
            continue;
        ++sizes[{cuts[k].imageWidth, facts[k].height}];
        ++of;
    }
    std::optional<CommonSize> common;
    bool tied = false;
    for (const auto& [size, sharing] : sizes) {
        // A tie matters only at the largest count, so a larger one clears it. Counts of 2, 2 and 4
        // tie at the second size, then the third takes over untied, with 4 of 8.
        if (common && sharing == common->sharing) {
            tied = true;
        } else if (!common || sharing > common->sharing) {
            common = CommonSize{size.first, size.second, sharing, of};
            tied = false;
        }
    }
    // Doubling avoids a rounded half: 2 of 4 is enough, while 2 of 5 is not (4 < 5). With no image
    // in the folder there is no common size either.
    if (!common || tied || common->sharing * 2 < of)
        return std::nullopt;
    return common;
}

}  // namespace

// Works in two passes, because the common size needs the cuts of all the files before one of them
// can be held against it.
std::vector<CheckFinding> checkGlyphs(const Catalogue& names, const std::vector<GlyphFileFacts>& facts,
                                      ImageChoice choice)
{
    std::vector<Cut> cuts(facts.size());
    for (std::size_t k = 0; k < facts.size(); ++k)
        if (facts[k].loads)
            cuts[k] = cutOf(facts[k], choice);
    const std::optional<CommonSize> common = commonSize(facts, cuts);

    std::vector<CheckFinding> findings;
    std::vector<std::string> found;
    std::string name, other;
    // An entry without facts gets no findings, its name included.
    for (std::size_t k = 0; k < names.size() && k < facts.size(); ++k) {
        const GlyphFileFacts& file = facts[k];
        found.clear();
        if (!file.loads) {
            found.push_back("does not load: " + file.problem);
        } else {
            checkSize(file, cuts[k], found);
            // A file without an image is skipped here, since checkSize has already told why it
            // shows none.
            if (common && cuts[k].hasImage() &&
                (cuts[k].imageWidth != common->width || file.height != common->height))
                found.push_back((cuts[k].count == 1 ? "its image is " : "its images are ") +
                                sizeText(cuts[k].imageWidth, file.height) + ", where most glyphs of the folder (" +
                                std::to_string(common->sharing) + " of " + std::to_string(common->of) +
                                ") have " + sizeText(common->width, common->height));
        }
        // The catalogue's names are the disk names lowered in A-Z and in
        // that order, so names alike but for case stand side by side.
        names.name(k, name);
        std::vector<std::string_view> alike;
        // Walks back to the start of the run of equal names, inserting at the front to keep
        // catalogue order. The test j-- > 0 compares before it decrements, so entry 0 ends the
        // loop without reading a name.
        for (std::size_t j = k; j-- > 0 && (names.name(j, other), other == name);)
            alike.insert(alike.begin(), names.diskName(j));
        // The entry itself is left out, so in a run of three names each gets a finding that quotes
        // the other two.
        for (std::size_t j = k + 1; j < names.size() && (names.name(j, other), other == name); ++j)
            alike.push_back(names.diskName(j));
        if (!alike.empty())
            found.push_back("its name differs from " + quotedList(alike) +
                            " only in letter case: a case-blind file system takes " +
                            (alike.size() == 1 ? "the two" : "them") + " for one file");
        // The name rules stand outside the loading test, so they also apply to a file that does
        // not load.
        if (!isValidUtf8(names.diskName(k)))
            found.push_back("its name is not valid UTF-8: other programs may show it garbled, and some file "
                            "systems refuse it");
        // The texts are moved out, which is fine because found is cleared before the next entry
        // fills it.
        for (std::string& what : found)
            findings.push_back({k, std::move(what)});
    }
    return findings;
}

std::optional<std::vector<CheckFinding>> checkFolder(const std::string& folder, const Catalogue& names,
                                                     ImageChoice choice, const KeepGoing& keepGoing)
{
    // Sized beforehand so that the callback can store by index; an entry counts as not loading
    // until the scan says otherwise.
    std::vector<GlyphFileFacts> facts(names.size());
    // The rules look at each file's size only: one pixel of it is decoded,
    // and a file is refused as a whole decode would refuse it.
    const bool whole = scanGlyphs(
        folder, names, keepGoing,
        [&](std::size_t k, const Bitmap* glyph, const std::string* problem) {
            if (glyph)
                facts[k] = {true, {}, glyph->width, glyph->height};
            else
                facts[k].problem = *problem;
        },
        [](int, int) { return BitmapPart{{0}, {0}}; });
    // Judging a stopped scan would report the files not yet reached as failing to load, with an
    // empty message.
    if (!whole)
        return std::nullopt;
    return checkGlyphs(names, facts, choice);
}

}  // namespace pixmoor
