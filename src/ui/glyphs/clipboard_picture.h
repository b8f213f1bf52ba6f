// The picture on the clipboard, as the glyph search reads pictures: each
// pixel a colour, or a value no glyph colour equals where it is not fully
// opaque (see core/images/picture_search.h).
#pragma once

#include <QImage>

#include <optional>

#include "core/images/bitmap.h"

// Whether the clipboard holds a picture; asks the clipboard's owner for no
// picture data.
bool clipboardHoldsPicture();

// The clipboard's picture; nothing when it holds none.
std::optional<QImage> clipboardPicture();

// image's pixels as the glyph search compares them: 0x00RRGGBB where the
// pixel is fully opaque, with 0x01000000 added where it is not.
pixmoor::Bitmap searchablePicture(const QImage& image);
