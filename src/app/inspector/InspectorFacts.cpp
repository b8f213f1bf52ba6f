// The inspector's words for its file.
#include "app/inspector/InspectorFacts.h"

#include <cstdint>
#include <cstdio>

#include "core/images/glyph_drawing.h"
#include "core/images/glyph_strip.h"

namespace {

// Turns an InspectedFile into text and keeps nothing between calls. inspectedFacts adds lines step
// by step and returns as soon as the status, the header kind or the bitmap has no more to give, so
// later lines rely on the earlier checks. pixelText places one pixel among the images, dividing
// the width by the image count in the same way, so both agree on which columns are left over.
std::string bytesText(std::uint64_t n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

}  // namespace

std::string colourText(pixmoor::Rgb c)
{
    // The longest text, "#FFFFFF (255, 255, 255)", takes 23 characters and the ending zero, so 40
    // is enough. The masks keep bits above the low 24 out of it.
    char text[40];
    std::snprintf(text, sizeof text, "#%06X (%u, %u, %u)", unsigned(c & 0xFFFFFF), unsigned((c >> 16) & 0xFF),
                  unsigned((c >> 8) & 0xFF), unsigned(c & 0xFF));
    return text;
}

FactLines inspectedFacts(const InspectedFile& file)
{
    FactLines lines;
    if (file.status == InspectedStatus::Nothing)
        return lines;
    lines.emplace_back("Name", file.name);
    lines.emplace_back("Path", file.path);
    if (file.status == InspectedStatus::Missing) {
        lines.emplace_back("File", "not there");
        return lines;
    }
    const pixmoor::BitmapFacts& f = file.facts;
    lines.emplace_back("File size", bytesText(f.fileSize));
    if (file.status == InspectedStatus::Broken) {
        lines.emplace_back("Problem", file.message);
        return lines;
    }
    lines.emplace_back("Width x height", std::to_string(f.width) + " x " + std::to_string(f.height) + " pixels");
    if (f.headerKind == pixmoor::BitmapHeaderKind::None)
        return lines;
    lines.emplace_back("Bits per pixel", std::to_string(f.bitsPerPixel));
    lines.emplace_back("Compression", pixmoor::compressionText(f));
    lines.emplace_back("Header", pixmoor::headerKindText(f));
    lines.emplace_back("Palette entries", f.paletteEntries ? std::to_string(f.paletteEntries) : "none");
    lines.emplace_back("Row order", f.topDown ? "top-down" : "bottom-up");
    std::string pixels = bytesText(f.pixelBytes);
    // Compared first, so the difference given to bytesText, which takes an unsigned number, is
    // above zero.
    if (f.pixelBytesNeeded > f.pixelBytes)
        pixels += ", " + bytesText(f.pixelBytesNeeded - f.pixelBytes) + " short: the rest reads as zero bits";
    lines.emplace_back("Pixel data", pixels);
    const pixmoor::Bitmap* bitmap = file.bitmap;
    if (!bitmap || bitmap->empty())
        return lines;
    // Whole division: 80 x 16 gives 5, while 8 x 16 gives 0 and takes the "keeps the count"
    // wording below.
    const int autoCount = bitmap->width / bitmap->height;
    std::string autoText = std::to_string(autoCount);
    if (autoCount > pixmoor::kMaxImageCount)
        autoText += ", drawn as " + std::to_string(pixmoor::kMaxImageCount);
    else if (autoCount < 1)
        autoText += ": a cell keeps the count it had";
    lines.emplace_back("\"Auto\" image count", autoText);
    const int count = file.imageCount;
    // The count divides here, so it must not be zero. A width of 50 with 3 images gives 16 each
    // and leaves 2 columns over.
    const int imageWidth = bitmap->width / count;
    std::string shown = std::to_string(count) + (count == 1 ? " image of " : " images of ") +
                        std::to_string(imageWidth) + " x " + std::to_string(bitmap->height);
    if (const int rest = bitmap->width - imageWidth * count)
        shown += "; " + std::to_string(rest) + " columns at the right never shown";
    lines.emplace_back("Images drawn", shown);
    // The pixel read is the first one of the last row.
    lines.emplace_back("Key colour", colourText(bitmap->at(0, bitmap->height - 1)));
    return lines;
}

std::string pixelText(const InspectedFile& file, std::optional<std::pair<int, int>> pixel)
{
    const pixmoor::Bitmap* bitmap = file.status == InspectedStatus::Picture ? file.bitmap : nullptr;
    // Without a picture the answer is empty even when a pixel is given; the hint needs a picture
    // to point at.
    if (!pixel || !bitmap)
        return bitmap ? "Point at the enlarged picture, or move over it with the arrow keys, to read a pixel." : "";
    const auto [x, y] = *pixel;
    std::string text = "x " + std::to_string(x) + ", y " + std::to_string(y) + ": " + colourText(bitmap->at(x, y));
    const int count = file.imageCount;
    const int imageWidth = bitmap->width / count;
    // More images than columns give a width of 0; caught here, before x is divided by it. With 50
    // columns and 3 images, x 48 and 49 end here.
    if (imageWidth <= 0 || x >= imageWidth * count)
        return text + ", in columns no look shows";
    const int image = x / imageWidth;
    if (pixmoor::keyColoured(*bitmap, count, x, y))
        return text + ", transparent (the key colour of image " + std::to_string(image) + ")";
    return text + ", drawn (image " + std::to_string(image) + ")";
}
