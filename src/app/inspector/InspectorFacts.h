// InspectorFacts: what the inspector says of its file in words: the facts
// beside the pictures and the line that tells the pixel under the pointer.
// Plain values in and out, no window: the inspector only shows the lines.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/images/bitmap.h"
#include "core/images/bitmap_decoder.h"

// What the inspector shows.
enum class InspectedStatus {
    Nothing,  // no file yet
    Picture,  // the file decoded
    Broken,   // the file did not decode: the message holds the decoder's message
    Missing,  // the file is not there
};

// The file as the inspector last read it.
struct InspectedFile {
    InspectedStatus status = InspectedStatus::Nothing;
    std::string name;     // as shown
    std::string path;     // whole, bytes
    std::string message;  // what went wrong, for Broken and Missing
    pixmoor::BitmapFacts facts;
    const pixmoor::Bitmap* bitmap = nullptr;  // for Picture
    int imageCount = 1;                       // the count the looks are drawn with
};

using FactLines = std::vector<std::pair<std::string, std::string>>;

// The facts as shown, name and value, in order.
FactLines inspectedFacts(const InspectedFile& file);

// The line under the picture for the pixel (x, y) of the bitmap, or for no
// pixel: how to read one, or nothing when there is no picture.
std::string pixelText(const InspectedFile& file, std::optional<std::pair<int, int>> pixel);

// "#RRGGBB (r, g, b)".
std::string colourText(pixmoor::Rgb colour);
