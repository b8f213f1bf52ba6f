// The image count the grid's "# Glyphs" choice gives a bitmap: the one rule
// the grid draws its cells by and the commands that look at glyphs off the
// window's thread follow (they take the choice as plain text, and the
// command line, which has no selector, as a choice of its own).
#pragma once

#include <string_view>

namespace pixmoor {

enum class ImageChoice { Auto, One, Two, Four };

// The choice a "# Glyphs" text stands for: "Auto", "1", "2", and 4 for any
// other text, the empty one included, exactly as the grid reads it.
ImageChoice imageChoiceOfText(std::string_view text);

// The count the choice asks of a width x height bitmap before a cell
// applies it: Auto gives width div height (0 for no height, or a bitmap
// narrower than high; more than 4 for a wide one).
int askedImageCount(ImageChoice choice, int width, int height);

// The count a cell that never had another draws the bitmap with: 1 to 4.
int cellImageCount(ImageChoice choice, int width, int height);

}  // namespace pixmoor
