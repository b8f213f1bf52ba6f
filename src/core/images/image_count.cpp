// The image count of a "# Glyphs" choice.
#include "core/images/image_count.h"

#include "core/images/glyph_drawing.h"

namespace pixmoor {

ImageChoice imageChoiceOfText(std::string_view text)
{
    if (text == "Auto")
        return ImageChoice::Auto;
    if (text == "1")
        return ImageChoice::One;
    if (text == "2")
        return ImageChoice::Two;
    return ImageChoice::Four;
}

int askedImageCount(ImageChoice choice, int width, int height)
{
    switch (choice) {
    case ImageChoice::Auto:
        // Whole division: a 136 x 34 strip asks for 4 images, a 20 x 34 one for 0; the height test
        // keeps a zero height from dividing.
        return height > 0 ? width / height : 0;
    case ImageChoice::One:
        return 1;
    case ImageChoice::Two:
        return 2;
    case ImageChoice::Four:
        break;
    }
    // Four leaves the switch to end here, so a value outside the enumerators also gets 4.
    return 4;
}

int cellImageCount(ImageChoice choice, int width, int height)
{
    // The asked count can be 0 or above 4, so it isn't used as it stands.
    return applyImageCount(1, askedImageCount(choice, width, height));
}

}  // namespace pixmoor
