// The rules of an export. Scales are counted in hundredths so that a size
// rounds half up exactly as the decimal given says (15 x 1.5 is 23, never
// 22 through a binary fraction); the smooth scale works in floating point,
// with every colour weighted by its pixel's alpha.
#include "core/images/glyph_export.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/text/letter_case.h"

namespace pixmoor {

// Names, sizes, resamples and packs the pictures of an export, in free functions that share no
// state. A scale read by parseScale becomes part of a file name through scaleSuffix and a pixel
// size through scaledSide. The picture roleImage draws goes with such a size to scaledPicture,
// which first builds a table of source pixels for each axis and then fills the output from the two
// tables. For a sheet, the scaled sizes go to layoutSheet, and its frames go to sheetIndex with a
// list of names in the same order.
bool hasRole(int imageCount, ButtonLook role)
{
    switch (role) {
    case ButtonLook::Up:
    case ButtonLook::Disabled:
        return true;
    case ButtonLook::Pressed:
        return imageCount >= 3;
    case ButtonLook::Selected:
        return imageCount >= 4;
    }
    // Reached only by a value outside the four enumerators.
    return false;
}

std::string_view roleSuffix(ButtonLook role)
{
    switch (role) {
    case ButtonLook::Up:
        break;
    case ButtonLook::Disabled:
        return "-disabled";
    case ButtonLook::Pressed:
        return "-pressed";
    case ButtonLook::Selected:
        return "-selected";
    }
    return "";
}

// Works in whole hundredths throughout: "1.25x" loses its x, "1" gives 100, and the digits 2 and 5
// add 20 and 5, making 125.
std::optional<ExportScale> parseScale(std::string_view text)
{
    if (!text.empty() && (text.back() == 'x' || text.back() == 'X'))
        text.remove_suffix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Four whole digits and two decimals keep the sum at 999999 or less, well inside an int.
    // Digits are needed on both sides of a point, so ".5" and "2." are refused, as is a lone "x".
    if (whole.empty() || whole.size() > 4 || fraction.size() > 2 || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    int hundredths = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        hundredths = hundredths * 10 + (c - '0');
    }
    hundredths *= 100;
    // The first decimal counts tens of hundredths and the second ones, so "1.5" is 150 and "1.05"
    // is 105.
    int unit = 10;
    for (const char c : fraction) {
        if (c < '0' || c > '9')
            return std::nullopt;
        hundredths += (c - '0') * unit;
        unit /= 10;
    }
    if (hundredths < kMinScaleHundredths || hundredths > kMaxScaleHundredths)
        return std::nullopt;
    return ExportScale{hundredths};
}

std::string scaleText(ExportScale scale)
{
    std::string text = std::to_string(scale.hundredths / 100);
    const int fraction = scale.hundredths % 100;
    if (fraction != 0) {
        text += '.';
        text += char('0' + fraction / 10);
        // A trailing zero is dropped: 150 gives "1.5" but 105 gives "1.05". Scales typed as "2"
        // and "2.0" therefore give the same file name.
        if (fraction % 10 != 0)
            text += char('0' + fraction % 10);
    }
    return text;
}

std::string scaleSuffix(ExportScale scale)
{
    if (scale.hundredths == 100)
        return {};
    return "@" + scaleText(scale) + "x";
}

long long scaledSide(int side, ExportScale scale)
{
    if (side < 1)
        return 0;
    // Adding half the divisor before the integer division rounds half up: 15 at 150 is (4500 +
    // 100) / 200 = 23. A side of 1 at 25 comes to 0 here and is raised to 1 below.
    const long long size = (2ll * side * scale.hundredths + 100) / 200;
    return std::max(size, 1ll);
}

std::string exportBaseName(std::string_view fileName)
{
    // A name that is only ".bmp" leaves an empty base.
    if (fileName.size() >= 4 && lowerCaseAscii(fileName.substr(fileName.size() - 4)) == ".bmp")
        fileName.remove_suffix(4);
    return std::string(fileName);
}

std::string exportFileName(std::string_view base, ButtonLook role, ExportScale scale)
{
    std::string name(base);
    name += roleSuffix(role);
    name += scaleSuffix(scale);
    name += ".png";
    return name;
}

CellPicture roleImage(const Bitmap& glyph, int imageCount, ButtonLook role, const ButtonColors& colors)
{
    // The cell's own image of the look: unpainted pixels are 0, painted ones
    // opaque, which is what a file with real transparency holds.
    return drawLookImage(glyph, imageCount, role, colors);
}

namespace {

// Which source pixel lies under the centre of each of `to` output pixels
// along a side of `from`.
std::vector<int> nearestSources(int from, int to)
{
    std::vector<int> sources(static_cast<std::size_t>(to));
    // The centre (i + 0.5) * from / to, doubled above and below to stay in integers. From 2 to 4
    // the sources are 0, 0, 1, 1. As 2i + 1 is less than 2 * to, the result stays below `from`.
    for (int i = 0; i < to; ++i)
        sources[std::size_t(i)] = int(((2ll * i + 1) * from) / (2ll * to));
    return sources;
}

// One source pixel's index along an axis and its share of an output pixel.
struct Tap {
    int source = 0;
    double weight = 0;
};

// The taps of a tent filter for each of `to` output pixels along a side of
// `from`: centred on the output pixel's centre in source pixels, as wide
// as the wider of a source and an output pixel, cut at the picture's
// edges and weighing 1 in all.
std::vector<std::vector<Tap>> tentTaps(int from, int to)
{
    const double ratio = double(from) / double(to);
    const double radius = std::max(1.0, ratio);
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        // In source indices, where pixel s has its centre at s. From 2 to 4, output 1 has its
        // centre at 0.25, so pixels 0 and 1 weigh 0.75 and 0.25.
        const double centre = (i + 0.5) * ratio - 0.5;
        // A pixel exactly `radius` away weighs 0, so both ends of the range leave it out.
        const int first = std::max(0, int(std::floor(centre - radius)) + 1);
        const int last = std::min(from - 1, int(std::ceil(centre + radius)) - 1);
        double total = 0;
        for (int s = first; s <= last; ++s) {
            const double weight = 1.0 - std::abs(s - centre) / radius;
            if (weight > 0) {
                taps[std::size_t(i)].push_back({s, weight});
                total += weight;
            }
        }
        // Without a tap the total would be 0 and the division below meaningless; the nearest pixel
        // takes the full weight instead.
        if (taps[std::size_t(i)].empty()) {
            taps[std::size_t(i)].push_back({std::clamp(int(std::lround(centre)), 0, from - 1), 1.0});
            total = 1.0;
        }
        // Taps cut off at an edge add up to less than 1. From 2 to 4, output 0 keeps only pixel 0
        // at 0.75, which becomes 1, so edges do not fade.
        for (Tap& tap : taps[std::size_t(i)])
            tap.weight /= total;
    }
    return taps;
}

// Clamping keeps a sum that floating point pushed just past 0 or 255 from wrapping round in the
// byte.
std::uint8_t channel(double value)
{
    return std::uint8_t(std::clamp(std::lround(value), 0l, 255l));
}

}  // namespace

CellPicture scaledPicture(const CellPicture& picture, int width, int height, ExportScaling scaling)
{
    // The product is widened before it is compared, since two large ints could overflow.
    if (width < 1 || height < 1 || (long long)width * height > kMaxExportPixels)
        throw std::invalid_argument("scaled picture size out of range");
    // The loops below index the store through raw pointers, so its length must match the stated
    // size.
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        throw std::invalid_argument("nothing to scale");
    CellPicture out;
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t(width) * std::size_t(height));
    if (scaling == ExportScaling::Nearest) {
        const std::vector<int> xs = nearestSources(picture.width, width);
        const std::vector<int> ys = nearestSources(picture.height, height);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t* from = picture.pixels.data() + std::size_t(ys[std::size_t(y)]) * std::size_t(picture.width);
            std::uint32_t* to = out.pixels.data() + std::size_t(y) * std::size_t(width);
            for (int x = 0; x < width; ++x)
                to[x] = from[xs[std::size_t(x)]];
        }
        return out;
    }
    const std::vector<std::vector<Tap>> xTaps = tentTaps(picture.width, width);
    const std::vector<std::vector<Tap>> yTaps = tentTaps(picture.height, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double alpha = 0, red = 0, green = 0, blue = 0;
            for (const Tap& ty : yTaps[std::size_t(y)]) {
                const std::uint32_t* row = picture.pixels.data() + std::size_t(ty.source) * std::size_t(picture.width);
                for (const Tap& tx : xTaps[std::size_t(x)]) {
                    const std::uint32_t p = row[tx.source];
                    // The pixel's alpha from 0 to 1 times its share on both axes; the colour sums
                    // are weighted by this same value.
                    const double a = double(p >> 24) / 255.0 * tx.weight * ty.weight;
                    if (a == 0)
                        continue;
                    alpha += a;
                    red += a * double((p >> 16) & 0xFF);
                    green += a * double((p >> 8) & 0xFF);
                    blue += a * double(p & 0xFF);
                }
            }
            // The pixel keeps the 0 that resize gave it. Leaving here also avoids dividing by an
            // alpha of 0 below.
            const std::uint8_t a = channel(alpha * 255.0);
            if (a == 0)
                continue;
            // Dividing by alpha takes the weighting out again. Half opaque red and half
            // transparent sums to red 127.5 at alpha 0.5, which gives full red 255 with alpha 128,
            // not a darkened red.
            out.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                (std::uint32_t(a) << 24) | (std::uint32_t(channel(red / alpha)) << 16) |
                (std::uint32_t(channel(green / alpha)) << 8) | std::uint32_t(channel(blue / alpha));
        }
    }
    return out;
}

// Fills shelves in the order given. Four 16 x 16 frames have an area of 4 * 17 * 17 = 1156, so
// rows are 34 wide: two frames at x 0 and 17, the next shelf at y 17, and a sheet of 33 x 33. An
// empty list gives an empty layout, not a refusal.
std::optional<SheetLayout> layoutSheet(const std::vector<std::pair<int, int>>& sizes)
{
    SheetLayout layout;
    if (sizes.empty())
        return layout;
    long long area = 0;
    long long widest = 0;
    for (const auto& [w, h] : sizes) {
        if (w < 1 || h < 1)
            throw std::invalid_argument("a sheet frame has no pixels");
        // Checked before the area is summed, which keeps the sides small enough to add the gap and
        // multiply.
        if (w > kMaxSheetSide || h > kMaxSheetSide)
            return std::nullopt;
        area += (long long)(w + kSheetGap) * (h + kSheetGap);
        widest = std::max<long long>(widest, w);
    }
    const long long square = (long long)std::ceil(std::sqrt(double(area)));
    // No frame is wider than the limit by now, so neither is a row; only the height still needs a
    // check, made as frames are placed.
    const long long rowWidth = std::max(widest, std::min<long long>(square, kMaxSheetSide));
    long long x = 0, y = 0, shelfHeight = 0, width = 0;
    layout.frames.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        // A frame at x 0 is never moved on, so no shelf stays empty.
        if (x > 0 && x + w > rowWidth) {
            y += shelfHeight + kSheetGap;
            x = 0;
            shelfHeight = 0;
        }
        // Frames are at least 1 wide, so x is 0 only at the start of a shelf.
        if (x == 0)
            layout.shelves.push_back(i);
        if (y + h > kMaxSheetSide)
            return std::nullopt;
        layout.frames.push_back({int(x), int(y), w, h});
        x += w;
        // Measured before the gap is added, so the sheet has no empty column at its right edge.
        width = std::max(width, x);
        x += kSheetGap;
        shelfHeight = std::max<long long>(shelfHeight, h);
    }
    layout.width = int(width);
    layout.height = int(y + shelfHeight);
    return layout;
}

namespace {

void appendJsonString(std::string& out, std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes;
        // unsigned, they are copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string size(int w, int h)
{
    return "{\"w\":" + std::to_string(w) + ",\"h\":" + std::to_string(h) + "}";
}

}  // namespace

std::string sheetIndex(const SheetLayout& layout, const std::vector<std::string>& frameNames,
                       std::string_view imageName, ExportScale scale)
{
    // Names and frames are matched by position alone, so a caller that leaves out a frame must
    // leave out its name too.
    if (frameNames.size() != layout.frames.size())
        throw std::invalid_argument("a sheet's frames and names differ in number");
    std::string out = "{\"frames\": {";
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const SheetFrame& f = layout.frames[i];
        // The comma goes before each frame but the first, so none trails, and a sheet without
        // frames is still valid JSON.
        out += i == 0 ? "\n  " : ",\n  ";
        appendJsonString(out, frameNames[i]);
        const std::string wh = std::to_string(f.width) + ",\"h\":" + std::to_string(f.height);
        // Frames are placed whole and upright, so the source rectangle starts at 0,0 and has the
        // frame's own size.
        out += ": {\"frame\": {\"x\":" + std::to_string(f.x) + ",\"y\":" + std::to_string(f.y) + ",\"w\":" + wh +
               "}, \"rotated\": false, \"trimmed\": false, \"spriteSourceSize\": {\"x\":0,\"y\":0,\"w\":" + wh +
               "}, \"sourceSize\": " + size(f.width, f.height) + "}";
    }
    out += "\n},\n\"meta\": {\"app\": \"Pixmoor\", \"image\": ";
    appendJsonString(out, imageName);
    out += ", \"format\": \"RGBA8888\", \"size\": " + size(layout.width, layout.height) + ", \"scale\": \"" +
           scaleText(scale) + "\"}\n}\n";
    return out;
}

}  // namespace pixmoor
