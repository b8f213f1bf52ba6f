// Bitmaps built into the program (Qt resources), decoded by our own reader.
#pragma once

#include <QString>

#include "core/images/bitmap.h"

// The bitmap at a resource path such as ":/images/first.bmp". A missing or
// unreadable resource is a build fault: it gives an empty bitmap, which
// draws nothing, rather than stopping the program.
pixmoor::Bitmap loadResourceBitmap(const QString& path);
