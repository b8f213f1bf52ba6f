// Between the core's glyph drawing and Qt: the palette's button colours, and
// one image of a glyph strip as a flat, unpressed cell would show it.
#pragma once

#include <QImage>
#include <QPalette>

#include "core/images/glyph_drawing.h"

// clBtnFace, clBtnHighlight and clBtnShadow from the palette. The system's
// button colours do not change with the window's activation or a control's
// state, so the active group serves every look.
pixmoor::ButtonColors buttonColors(const QPalette& palette);

// Image number `index` of the strip in the given look (Up or Disabled), with
// the pixels the look leaves undrawn transparent; null when there is nothing
// to draw or the image is too large to draw.
QImage glyphImage(const pixmoor::Bitmap& glyph, int imageCount, pixmoor::ButtonLook look,
                  const pixmoor::ButtonColors& colors);
