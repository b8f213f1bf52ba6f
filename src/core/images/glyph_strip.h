// A glyph strip looked at closely: the enlargements it may be shown at, how
// its images lie side by side when enlarged and set apart, which looks each
// image serves, and which of its pixels a cell leaves undrawn. Plain values
// in and out, like the drawing rules (glyph_drawing.h) they follow.
#pragma once

#include <optional>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"

namespace pixmoor {

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 16;

// An enlarged picture is made whole, so its size is held to this many
// pixels (64 MiB at 4 bytes each); a large bitmap gets a smaller greatest
// enlargement instead of an allocation without bound.
inline constexpr long long kMaxEnlargedPixels = 16ll * 1024 * 1024;

// The greatest enlargement, kMinScale to kMaxScale, whose picture of a
// width x height image stays within kMaxEnlargedPixels. At least 1.
int largestScale(int width, int height);

// The greatest enlargement up to largestScale at which a width x height
// picture fits in an area of areaWidth x areaHeight; 1 when none does.
int fittingScale(int width, int height, int areaWidth, int areaHeight);

// `picture` with every pixel made a scale x scale square (nearest
// neighbour, nothing blended). A scale outside 1 to largestScale of the
// picture gives an empty picture.
CellPicture enlarged(const CellPicture& picture, int scale);

// A bitmap as a picture every pixel of which is painted.
CellPicture opaquePicture(const Bitmap& bitmap);

// enlarged(opaquePicture(bitmap), scale) made in `out`, whose storage is
// used again: a picture made anew at the same size, as on every save of a
// file, allocates nothing and leaves the memory as it was.
void enlargeInto(const Bitmap& bitmap, int scale, CellPicture& out);

// The grounds a look is shown on: the button face colour, a dark grey, and
// a checkerboard of kCheckerSquare-pixel squares of two light greys.
enum class LookFace { Button, Dark, Checkerboard };
inline constexpr LookFace kLookFaces[] = {LookFace::Button, LookFace::Dark, LookFace::Checkerboard};
inline constexpr Rgb kDarkFace = 0x202020;
inline constexpr Rgb kCheckerLight = 0xFFFFFF;
inline constexpr Rgb kCheckerDark = 0xC8C8C8;
inline constexpr int kCheckerSquare = 4;

// `picture` enlarged `scale` times with every pixel it leaves alone taking
// the face; the checkerboard's squares are enlarged with the picture. Every
// pixel of the result is painted; empty where enlarged() gives nothing.
CellPicture onFace(const CellPicture& picture, int scale, LookFace face, Rgb buttonFace);

// One piece of a strip as shown: an image of the strip, or the columns at
// the right that no image takes (image -1), which a cell never shows.
struct StripPart {
    int image = -1;
    int sourceLeft = 0;   // first column in the bitmap
    int sourceWidth = 0;  // columns
    int left = 0;         // where the piece starts in the shown strip
};

// The strip of a bitmapWidth x bitmapHeight bitmap of imageCount images,
// each pixel a scale x scale square, its pieces `gap` pixels apart.
struct StripLayout {
    int scale = 1;
    int gap = 0;
    int width = 0;   // of the whole shown strip
    int height = 0;
    std::vector<StripPart> parts;
};

// Image width is bitmapWidth div imageCount; an image count outside 1 to
// 4, or a bitmap too narrow for one column an image, lays the whole bitmap
// out as one piece of image -1.
StripLayout layoutStrip(int bitmapWidth, int bitmapHeight, int imageCount, int scale, int gap);

// The bitmap pixel shown at (x, y) of the laid-out strip, and the piece it
// belongs to; nothing in a gap or outside.
struct StripPixel {
    int x = 0;
    int y = 0;
    int image = -1;
};
std::optional<StripPixel> stripPixelAt(const StripLayout& layout, int x, int y);

// The looks, in the order up, disabled, pressed, selected, that image
// `image` of a strip of imageCount images is drawn for (imageOfLook).
std::vector<ButtonLook> looksOfImage(int imageCount, int image);

// Whether the cell leaves pixel (x, y) undrawn in the looks that show its
// image as it is (up, pressed, selected): its colour is that of its
// image's bottom-left pixel. False for the columns no image takes.
bool keyColoured(const Bitmap& bitmap, int imageCount, int x, int y);

// The key colour of image `image`: its bottom-left pixel.
Rgb imageKeyColour(const Bitmap& bitmap, int imageCount, int image);

}  // namespace pixmoor
