// Glyphs out as pictures for today's programs: which looks of a strip get a
// file of their own (its roles), what the files are called, the scales they
// are written at and how a scale is made, and the sprite sheets that hold
// many of them with their index. Plain values in and out; the pictures come
// from the cell's own drawing rules (glyph_drawing.h), so a file holds
// exactly what a cell draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/images/glyph_drawing.h"

namespace pixmoor {

// The button colours every export is drawn with, whatever the desktop's
// theme: face #C0C0C0, highlight #FFFFFF, shadow #808080.
inline constexpr ButtonColors kClassicButtonColors{0xC0C0C0, 0xFFFFFF, 0x808080};

// The roles in the order their files are written: up, disabled, pressed,
// selected.
inline constexpr ButtonLook kExportRoles[] = {ButtonLook::Up, ButtonLook::Disabled, ButtonLook::Pressed,
                                              ButtonLook::Selected};

// Whether a strip of imageCount (1 to 4) images has a file for `role`: up
// and disabled always, pressed from three images on, selected with four.
bool hasRole(int imageCount, ButtonLook role);

// What a role's files add to the glyph's name: nothing, "-disabled",
// "-pressed", "-selected".
std::string_view roleSuffix(ButtonLook role);

// A scale as the names give it: a whole number of hundredths, 25 (0.25) to
// 1600 (16), so that sizes round exactly and the name is the text given.
struct ExportScale {
    int hundredths = 100;
    friend bool operator==(ExportScale, ExportScale) = default;
};
inline constexpr int kMinScaleHundredths = 25;
inline constexpr int kMaxScaleHundredths = 1600;

// The scales the window offers.
inline constexpr ExportScale kOfferedScales[] = {{100}, {125}, {150}, {175}, {200}, {250}, {300}, {400}};

// A scale from a decimal number with at most two decimals ("2", "1.5",
// "1.25", "2.0", and with an "x" after it); nothing for anything else or a
// scale outside 0.25 to 16.
std::optional<ExportScale> parseScale(std::string_view text);
// The scale's shortest decimal text: "1", "1.5", "1.25".
std::string scaleText(ExportScale scale);
// What the scale adds to a file name: nothing at 1, else "@" text "x".
std::string scaleSuffix(ExportScale scale);
// A side of `side` pixels at `scale`, rounded half up; at least 1 for a side
// of at least 1.
long long scaledSide(int side, ExportScale scale);

// A glyph file's name without its ".bmp" ending (in any letter case); its
// other bytes as they are.
std::string exportBaseName(std::string_view fileName);
// The file of a role at a scale: base, the role's suffix, the scale's
// suffix, ".png" (NAME-disabled@1.5x.png).
std::string exportFileName(std::string_view base, ButtonLook role, ExportScale scale);

// The picture of a role's file at scale 1: the image the look draws, at the
// strip's image size, every pixel the cell leaves undrawn fully transparent
// (0), every other one opaque. Empty where the strip has no image to draw.
CellPicture roleImage(const Bitmap& glyph, int imageCount, ButtonLook role,
                      const ButtonColors& colors = kClassicButtonColors);

enum class ExportScaling { Nearest, Smooth };

// Scaled pictures hold at most this many pixels (64 MiB); a glyph that
// would be larger at a scale is not exported at it.
inline constexpr long long kMaxExportPixels = 16ll * 1024 * 1024;

// `picture` made width x height (each at least 1, their product at most
// kMaxExportPixels). Nearest: every pixel is the source pixel under its
// centre, so a whole scale makes exact squares. Smooth: each pixel blends
// the source pixels near it (a tent filter, as wide as a source pixel or
// an output pixel, whichever is wider) weighted by their alpha, so a
// transparent pixel lends no colour: a pixel with any alpha holds only the
// colours of the opaque pixels it blends. Its alpha may be anything; a
// pixel with no opaque source pixel near it is 0.
CellPicture scaledPicture(const CellPicture& picture, int width, int height, ExportScaling scaling);

// --- sprite sheets

// Frames in a sheet are this many transparent pixels apart, so that a
// program that samples a frame with filtering takes nothing of the next.
inline constexpr int kSheetGap = 1;
// A sheet's side beyond this is more than the programs that read sheets
// take as one picture; such a sheet is not made.
inline constexpr int kMaxSheetSide = 16384;

struct SheetFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Frames laid out in rows (shelves), in their order, left to right: a row
// as wide as the widest frame or the side of a square that holds them all,
// whichever is wider, as tall as its tallest frame.
struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<SheetFrame> frames;
    // The frames each shelf holds: frames[shelves[i]] starts shelf i.
    std::vector<std::size_t> shelves;
};

// Nothing when the sheet would be wider or higher than kMaxSheetSide.
// Every size must be at least 1 x 1.
std::optional<SheetLayout> layoutSheet(const std::vector<std::pair<int, int>>& sizes);

// The sheet's index in the JSON "hash" form of sprite-sheet tools: each
// frame under the file name it stands for, the sheet's picture, its size
// and scale. Names keep their bytes; '"', '\' and control bytes are escaped.
std::string sheetIndex(const SheetLayout& layout, const std::vector<std::string>& frameNames,
                       std::string_view imageName, ExportScale scale);

}  // namespace pixmoor
