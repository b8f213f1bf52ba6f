// A glyph as a toolkit shows a bitmap icon on screens of fractional scales:
// the scales desktops offer, the size of the icon on each in device pixels,
// and its picture there by nearest neighbour, sampled as a raster painter
// samples a scaled image. (Smooth scaling is the toolkit's own and is drawn
// by it.) Plain values in and out.
#pragma once

#include <iterator>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"

namespace pixmoor {

// 100 %, 125 %, 150 %, 175 %, 200 % and 300 %.
inline constexpr int kScalePercents[] = {100, 125, 150, 175, 200, 300};
inline constexpr int kScaleCount = int(std::size(kScalePercents));
inline constexpr int kLeastScalePercent = 100;
inline constexpr int kGreatestScalePercent = 400;

// The device pixels that `side` pixels cover at `percent`: a part of a pixel
// is drawn, so rounded up.
int scaledSide(int side, int percent);

// Whether every pixel is drawn as a square of the same size at `percent`.
bool crispAt(int percent);

// The glyph's up look as an icon: image 0 of the strip of `imageCount`
// images (1 to 4), its key colour left unpainted. Empty for a strip too
// narrow for one column an image.
CellPicture iconPicture(const Bitmap& bitmap, int imageCount);

// `picture` drawn at percent / 100 device pixels a pixel, nearest neighbour:
// device pixel i shows the pixel whose span [i / r, (i + 1) / r) holds the
// device pixel's middle, the lower one where the middle falls on the border
// of two; a last device pixel whose middle lies past the picture is left
// unpainted. Empty for a percent outside kLeastScalePercent to
// kGreatestScalePercent, or a result beyond kMaxEnlargedPixels.
CellPicture nearestAtScale(const CellPicture& picture, int percent);

}  // namespace pixmoor
