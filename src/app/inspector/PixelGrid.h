// The lines between the pixels of an enlarged picture, from the enlargement
// at which a pixel is large enough to give one of its columns to a line,
// and whether they are shown, kept in a window's settings section.
#pragma once

#include <QRect>

#include <string>

class QPainter;

// The least enlargement the lines are drawn at.
inline constexpr int kLeastGridScale = 6;

// What a line does to a pixel under it: each of its channels is changed by
// exclusive or with this, so a line shows on every colour, and the colour
// beneath can still be read from it.
inline constexpr unsigned kGridLineXor = 0x404040;

// Lines over `picture` (an enlarged picture `scale` times, at whole pixels)
// on the first column and row of every pixel but those of its left and top
// edge, each line pixel changed once where lines cross. Nothing below
// kLeastGridScale.
void paintPixelGrid(QPainter& painter, const QRect& picture, int scale);

// Whether the lines are shown, as `section` of the settings `file` keeps it
// ("PixelGrid", True unless it says otherwise); and keeping it, written only
// when it differs. An empty file name keeps nothing.
bool storedPixelGrid(const std::string& file, const char* section);
void storePixelGrid(const std::string& file, const char* section, bool shown);
