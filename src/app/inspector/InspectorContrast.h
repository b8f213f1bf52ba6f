// InspectorContrast: the inspector's facts on how well each look stands out
// from each face it is shown on, in words a screen reader reads as they
// are: "11.5:1 on the button face, 1.2:1 on the dark face (below 3:1), ...".
#pragma once

#include "app/inspector/InspectorFacts.h"
#include "core/images/bitmap.h"
#include "core/images/glyph_drawing.h"

// A line for each look of kInspectedLooks, as a cell of cellSide pixels a
// side draws it with `colors`; none for a bitmap that draws nothing.
FactLines contrastFacts(const pixmoor::Bitmap& bitmap, int imageCount, const pixmoor::ButtonColors& colors,
                        int cellSide);
