// How well a look stands out from the face it is drawn on: the contrast
// ratio of its drawn pixels against the face, as WCAG 2 computes it for
// non-text contrast (relative luminance of sRGB colours). A look is judged
// by the ratio that at least 90 percent of its drawn pixels reach, so a few
// pixels of the face's own colour (an anti-aliased edge, a highlight) do
// not make a clear glyph fail, and a glyph mostly of the face's colour does.
#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"
#include "core/images/glyph_strip.h"

namespace pixmoor {

// Below this a look is hard to see (WCAG 2's 3:1 for graphical objects).
inline constexpr double kLeastContrast = 3.0;

// WCAG 2's relative luminance of an sRGB colour, 0 to 1.
double relativeLuminance(Rgb colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21.
double contrastRatio(Rgb a, Rgb b);

// The ratio that at least 90 percent of the painted pixels of `look` reach,
// each against the pixel of `ground` under it (a face as onFace draws it,
// glyph_strip.h, of the look's size: a checkerboard is two colours); nothing
// when the look paints no pixel or the two differ in size.
std::optional<double> lookContrast(const CellPicture& look, const CellPicture& ground);

// lookContrast of what the glyph paints in a cell's look (drawCellGlyph)
// against what lies under it there: the cell's own edge and the selected
// look's pattern where the look draws them, `face` everywhere else.
std::optional<double> glyphContrast(const Bitmap& glyph, int imageCount, ButtonLook look, bool hot, int width,
                                    int height, const ButtonColors& colors, LookFace face);
// The same on each of kLookFaces, in their order, the glyph drawn once.
std::array<std::optional<double>, std::size(kLookFaces)> glyphContrasts(const Bitmap& glyph, int imageCount,
                                                                       ButtonLook look, bool hot, int width,
                                                                       int height, const ButtonColors& colors);

// "4.5:1", to one decimal, never rounded up (4.49 is "4.4:1"), so that a
// shown figure never passes a threshold the ratio misses.
std::string contrastText(double ratio);

}  // namespace pixmoor
