// A picture as the glyph search reads pictures: each pixel a colour, or a
// value no glyph colour equals where it is not fully opaque (see
// core/images/picture_search.h).
#pragma once

#include <QImage>

#include "core/images/bitmap.h"

// image's pixels as the glyph search compares them: 0x00RRGGBB where the
// pixel is fully opaque, with 0x01000000 added where it is not.
pixmoor::Bitmap searchablePicture(const QImage& image);
