// Decoding of Windows and OS/2 bitmap files held in memory.
//
// Accepted: the 12-byte OS/2 1.x core header (3-byte palette entries); OS/2
// 2.x headers of 16 to 64 bytes (fields the header is too short for read as
// 0); the Windows headers of 40, 52, 56, 108 and 124 bytes; 1, 2, 4, 8, 16,
// 24 and 32 bits per pixel; uncompressed rows, RLE8, RLE4, and bit-field
// masks (BI_BITFIELDS, and BI_ALPHABITFIELDS whose alpha mask is ignored)
// for 16 and 32 bits. Alpha is never used: a glyph's transparency is its key
// colour. A header of 40 bytes is read as the Windows form, which the OS/2
// 2.x form of that size is identical to for everything we accept.
//
// Rules where the format leaves the choice to the reader:
// - A 0-byte input is an empty bitmap. A shorter input than the 14-byte
//   file header, or one that ends inside the info header, the bit-field
//   masks or the colour table, is a StreamReadError. No "BM", or a plane
//   count other than 1, is the plain InvalidBitmapError.
// - Everything else no bitmap is made of is an InvalidBitmapError whose
//   message says why: an unknown header size, compression or bit depth, a
//   compression that does not fit the bit depth, a negative width, RLE rows
//   stored top-down, more than kMaxBitmapPixelBytes of pixels (width *
//   height * 4, counted in 64 bits so it cannot overflow), a width or height
//   of 0 while pixel data follows (with no pixel data that is an empty
//   bitmap), and RLE data that would write outside the image (a run past the
//   end of its row, a delta past the right or top edge, pixels after the
//   last row).
// - The colour table has clrUsed entries, or 2^bpp when clrUsed is 0 (none
//   above 8 bits per pixel); the core header has no such field and always
//   means 2^bpp. Such an implied length is cut short where the pixel offset
//   says the table is shorter (short OS/2 palettes exist); a declared
//   clrUsed is taken at its word, so the whole declared table must be in the
//   file. Entries past 2^bpp are skipped. An index past the end of the table
//   is black.
// - A pixel offset of 0, or one pointing back into the headers, cannot be
//   right: the pixels are then taken to follow the colour table.
// - Pixels the file does not define read as zero bits, as in a freshly made
//   bitmap: palette entry 0 in an indexed image, black otherwise. That covers
//   pixel data that ends early (the rows, and the part of a row, that are
//   there are decoded, the rest is not an error) and the pixels RLE skips
//   with delta, end-of-line and end-of-bitmap codes or leaves out when its
//   data ends early.
// - Masks may have any width and position. Channels narrower than 8 bits are
//   widened by repeating their top bits ((v << 3) | (v >> 2) for 5 bits),
//   wider ones keep their top 8 bits, and a zero mask gives 0.
//
// What a decoded file costs. A caller asks for the whole image or for a part
// of it: some of its columns and rows, as much as a cell can draw of a glyph
// far larger than the cell. The whole image costs its size, within
// kMaxBitmapPixelBytes; the callers that ask for it show or compare all of
// it. A part costs what it holds and what the file holds, whatever size the
// header claims: only the rows asked for are looked at, where the file keeps
// them, run-length codes are each read once, and a held row to which the
// file gives no pixel is not made, all such rows sharing one row of zero
// bits. A header that says 4096 x 4096 over no pixel data is thus one row of
// a few hundred pixels in a cell, not 64 MiB. A part holds exactly the whole
// image's pixels at its places, and a file is refused with the same error
// whichever is asked for.
#include "core/images/bitmap_decoder.h"
#include "core/text/errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace pixmoor {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint64_t kMaxPixels = kMaxBitmapPixelBytes / 4;

enum : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,  // Huffman 1D in an OS/2 2.x header
    kJpeg = 4,       // RLE24 in an OS/2 2.x header
    kPng = 5,
    kAlphaBitfields = 6,
};

enum class HeaderKind { Core, Os2, Windows };

std::uint16_t u16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

[[noreturn]] void invalid(const std::string& why)
{
    throw InvalidBitmapError("Bitmap image is not valid: " + why);
}

std::string compressionName(std::uint32_t compression, HeaderKind kind)
{
    if (kind == HeaderKind::Os2 && compression == 3)
        return "Huffman 1D compression";
    if (kind == HeaderKind::Os2 && compression == 4)
        return "RLE24 compression";
    if (compression == kRle8)
        return "RLE8 compression";
    if (compression == kRle4)
        return "RLE4 compression";
    if (compression == kBitfields)
        return "bit-field compression";
    if (compression == kAlphaBitfields)
        return "alpha bit-field compression";
    if (compression == kJpeg)
        return "embedded JPEG";
    if (compression == kPng)
        return "embedded PNG";
    return "compression " + std::to_string(compression);
}

// Widens an n-bit channel value to 8 bits by repeating its bits from the top.
std::uint8_t widen(std::uint32_t v, unsigned bits)
{
    std::uint32_t out = 0;
    for (int pos = 8 - int(bits);; pos -= int(bits)) {
        out |= pos >= 0 ? v << pos : v >> -pos;
        if (pos <= 0)
            break;
    }
    return std::uint8_t(out);
}

// One colour channel of a bit-field pixel.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask)
    {
        if (mask == 0)
            return;
        shift_ = unsigned(std::countr_zero(mask));
        bits_ = unsigned(std::bit_width(mask >> shift_));
        if (bits_ <= 8)
            for (std::uint32_t v = 0; v < (1u << bits_); ++v)
                table_[v] = widen(v, bits_);
    }

    std::uint8_t operator()(std::uint32_t pixel) const
    {
        if (mask_ == 0)
            return 0;
        const std::uint32_t v = (pixel & mask_) >> shift_;
        return bits_ <= 8 ? table_[v] : std::uint8_t(v >> (bits_ - 8));
    }

private:
    std::uint32_t mask_;
    unsigned shift_ = 0;
    unsigned bits_ = 0;
    std::array<std::uint8_t, 256> table_{};
};

struct Masks {
    Channel r, g, b;
    Rgb operator()(std::uint32_t p) const { return rgb(r(p), g(p), b(p)); }
};

// The colour of the three bytes blue, green, red at p. Little-endian, the
// four bytes from p read as one word are 0x??RRGGBB, so where a fourth byte
// may be read that is one load; elsewhere the bytes are taken one by one.
Rgb bgrWord(const std::uint8_t* p)
{
    return u32(p) & 0xFFFFFF;
}

Rgb bgrBytes(const std::uint8_t* p)
{
    return rgb(p[2], p[1], p[0]);
}

// Uncompressed rows. `count` pixels of one file row, from src, into out;
// `room` is how many bytes may be read from src (at least those of the
// pixels). Whole bytes of packed pixels are unpacked together.
void decodeRow(const std::uint8_t* src, std::size_t count, std::size_t room, unsigned bpp, const Rgb* palette,
               const Masks* masks, bool defaultMasks, Rgb* out)
{
    switch (bpp) {
    case 1: {
        std::size_t x = 0;
        for (; x + 8 <= count; x += 8) {
            const unsigned b = src[x >> 3];
            for (unsigned k = 0; k < 8; ++k)
                out[x + k] = palette[(b >> (7 - k)) & 1];
        }
        for (; x < count; ++x)
            out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    }
    case 2:
        for (std::size_t x = 0; x < count; ++x)
            out[x] = palette[(src[x >> 2] >> (6 - 2 * (x & 3))) & 3];
        break;
    case 4: {
        std::size_t x = 0;
        for (; x + 2 <= count; x += 2) {
            const unsigned b = src[x >> 1];
            out[x] = palette[b >> 4];
            out[x + 1] = palette[b & 15];
        }
        if (x < count)
            out[x] = palette[src[x >> 1] >> 4];
        break;
    }
    case 8:
        for (std::size_t x = 0; x < count; ++x)
            out[x] = palette[src[x]];
        break;
    case 16:
        for (std::size_t x = 0; x < count; ++x)
            out[x] = (*masks)(u16(src + 2 * x));
        break;
    case 24: {
        // The last pixel's fourth byte may lie past what can be read.
        const std::size_t words = count == 0 ? 0 : room >= 3 * count + 1 ? count : count - 1;
        for (std::size_t x = 0; x < words; ++x)
            out[x] = bgrWord(src + 3 * x);
        for (std::size_t x = words; x < count; ++x)
            out[x] = bgrBytes(src + 3 * x);
        break;
    }
    case 32:
        if (defaultMasks) {
            for (std::size_t x = 0; x < count; ++x)
                out[x] = bgrWord(src + 4 * x);
        } else {
            for (std::size_t x = 0; x < count; ++x)
                out[x] = (*masks)(u32(src + 4 * x));
        }
        break;
    }
}

// One pixel of a file row, the one at x, as decodeRow makes it.
Rgb pixelAt(const std::uint8_t* src, std::size_t x, unsigned bpp, const Rgb* palette, const Masks* masks,
            bool defaultMasks)
{
    switch (bpp) {
    case 1:
        return palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
    case 2:
        return palette[(src[x >> 2] >> (6 - 2 * (x & 3))) & 3];
    case 4:
        return palette[(x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4];
    case 8:
        return palette[src[x]];
    case 16:
        return (*masks)(u16(src + 2 * x));
    case 24:
        return bgrBytes(src + 3 * x);
    }
    return defaultMasks ? bgrWord(src + 4 * x) : (*masks)(u32(src + 4 * x));
}

[[noreturn]] void runsPastImage()
{
    invalid("run-length data runs past the edge of the image");
}

// Where run-length codes put their pixels. Rows run bottom-up: y counts rows
// from the bottom. put(y, x, count, colourOf) sets count pixels of row y
// from x on, the k-th to colourOf(k); fill(y, x, count, colour) sets them
// all to one colour.

// Every pixel of the image.
struct WholeImage {
    Rgb* pixels;
    std::size_t width, height;

    Rgb* at(std::size_t y, std::size_t x) { return pixels + (height - 1 - y) * width + x; }

    template <class Colour>
    void put(std::size_t y, std::size_t x, std::size_t count, Colour colourOf)
    {
        Rgb* out = at(y, x);
        for (std::size_t k = 0; k < count; ++k)
            out[k] = colourOf(k);
    }

    void fill(std::size_t y, std::size_t x, std::size_t count, Rgb colour)
    {
        std::fill(at(y, x), at(y, x) + count, colour);
    }
};

// The store of a part as it is decoded: a held row is made, in the colour
// of zero bits, when the file first gives it a pixel; the rows it never
// does share one row of that colour, added at the end.
class PartStore {
public:
    PartStore(Bitmap& out, Rgb fill) : out_(out), fill_(fill), width_(std::size_t(out.heldWidth()))
    {
        out.rowStarts.assign(std::size_t(out.heldHeight()), kUnmade);
    }

    // Held row k, counted from the top.
    Rgb* row(std::size_t k)
    {
        std::size_t& start = out_.rowStarts[k];
        if (start == kUnmade) {
            start = out_.pixels.size();
            out_.pixels.insert(out_.pixels.end(), width_, fill_);
        }
        return out_.pixels.data() + start;
    }

    // Room for rows more rows and the shared one, where that is known.
    void reserve(std::size_t rows) { out_.pixels.reserve(out_.pixels.size() + (rows + 1) * width_); }

    void finish()
    {
        const std::size_t shared = out_.pixels.size();
        bool needed = false;
        for (std::size_t& start : out_.rowStarts)
            if (start == kUnmade)
                start = shared, needed = true;
        if (needed)
            out_.pixels.insert(out_.pixels.end(), width_, fill_);
        // Rows made one by one as run-length codes reach them leave room.
        out_.pixels.shrink_to_fit();
    }

private:
    static constexpr std::size_t kUnmade = SIZE_MAX;
    Bitmap& out_;
    Rgb fill_;
    std::size_t width_;
};

// Only the pixels of a part; runs on rows it does not hold cost one look.
struct ImagePart {
    const BitmapPart& part;
    PartStore& store;
    std::size_t height;
    std::size_t lastY = SIZE_MAX;
    std::ptrdiff_t lastRow = -1;

    Rgb* heldRow(std::size_t y)
    {
        if (y != lastY) {
            lastY = y;
            const int row = int(height - 1 - y);
            const auto& rows = part.rows;
            const auto at = std::lower_bound(rows.begin(), rows.end(), row);
            lastRow = rows.empty()                   ? row
                      : at != rows.end() && *at == row ? at - rows.begin()
                                                       : -1;
        }
        return lastRow < 0 ? nullptr : store.row(std::size_t(lastRow));
    }

    template <class Colour>
    void put(std::size_t y, std::size_t x, std::size_t count, Colour colourOf)
    {
        const auto& columns = part.columns;
        auto c = std::lower_bound(columns.begin(), columns.end(), int(x));
        if (!columns.empty() && (c == columns.end() || std::size_t(*c) >= x + count))
            return;  // no held column in the run: its row need not be made
        Rgb* out = heldRow(y);
        if (!out)
            return;
        if (columns.empty()) {
            for (std::size_t k = 0; k < count; ++k)
                out[x + k] = colourOf(k);
            return;
        }
        for (; c != columns.end() && std::size_t(*c) < x + count; ++c)
            out[c - columns.begin()] = colourOf(std::size_t(*c) - x);
    }

    void fill(std::size_t y, std::size_t x, std::size_t count, Rgb colour)
    {
        put(y, x, count, [colour](std::size_t) { return colour; });
    }
};

// RLE8 and RLE4, every code read whatever part is kept, so that a part is
// refused exactly where the whole image is.
template <class Image>
void decodeRle(const std::uint8_t* p, std::size_t n, bool rle4, std::size_t width,
               std::size_t height, const Rgb* palette, Image& image)
{
    std::size_t x = 0, y = 0, i = 0;
    while (i + 2 <= n) {
        const std::size_t a = p[i], b = p[i + 1];
        i += 2;
        if (a > 0) {  // a pixels of one index (RLE4: two alternating indices)
            if (y >= height || a > width - x)
                runsPastImage();
            if (rle4) {
                const Rgb c[2] = {palette[b >> 4], palette[b & 15]};
                image.put(y, x, a, [&c](std::size_t k) { return c[k & 1]; });
            } else {
                image.fill(y, x, a, palette[b]);
            }
            x += a;
        } else if (b == 0) {  // end of line
            x = 0;
            if (y < height)
                ++y;
        } else if (b == 1) {  // end of bitmap
            return;
        } else if (b == 2) {  // delta
            if (i + 2 > n)
                return;
            const std::size_t dx = p[i], dy = p[i + 1];
            i += 2;
            if (dx > width - x || dy > height - y)
                runsPastImage();
            x += dx;
            y += dy;
        } else {  // absolute run of b indices, padded to a 16-bit boundary
            if (y >= height || b > width - x)
                runsPastImage();
            const std::size_t bytes = rle4 ? (b + 1) / 2 : b;
            const std::size_t have = std::min(bytes, n - i);
            const std::size_t count = std::min(b, rle4 ? have * 2 : have);
            const std::uint8_t* src = p + i;
            image.put(y, x, count, [src, rle4, palette](std::size_t k) {
                return palette[rle4 ? ((k & 1) ? src[k >> 1] & 15 : src[k >> 1] >> 4) : src[k]];
            });
            if (have < bytes)
                return;
            i += bytes + (bytes & 1);
            x += b;
        }
    }
}

Bitmap decode(std::span<const std::uint8_t> bytes, BitmapFacts& facts, const PartChoice* choose = nullptr)
{
    const std::size_t size = bytes.size();
    facts.fileSize = size;
    if (size == 0)
        return {};
    if (size < kFileHeaderSize)
        throw StreamReadError();
    const std::uint8_t* d = bytes.data();
    if (d[0] != 'B' || d[1] != 'M')
        throw InvalidBitmapError();
    const std::uint32_t offBits = u32(d + 10);

    if (size < kFileHeaderSize + 4)
        throw StreamReadError();
    const std::uint32_t headerSize = u32(d + kFileHeaderSize);
    HeaderKind kind;
    if (headerSize == 12)
        kind = HeaderKind::Core;
    else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
             headerSize == 124)
        kind = HeaderKind::Windows;
    else if (headerSize >= 16 && headerSize <= 64)
        kind = HeaderKind::Os2;
    else
        invalid("header size " + std::to_string(headerSize) + " is unknown");
    facts.headerSize = headerSize;
    facts.headerKind = kind == HeaderKind::Core ? BitmapHeaderKind::Core
                       : kind == HeaderKind::Os2 ? BitmapHeaderKind::Os2
                                                 : BitmapHeaderKind::Windows;
    if (size - kFileHeaderSize < headerSize)
        throw StreamReadError();
    const std::uint8_t* h = d + kFileHeaderSize;

    std::int64_t width, height;
    unsigned planes, bpp;
    std::uint32_t compression = kRgb, clrUsed = 0;
    if (kind == HeaderKind::Core) {
        width = u16(h + 4);
        height = u16(h + 6);
        planes = u16(h + 8);
        bpp = u16(h + 10);
    } else {
        // Every accepted size of 16 or more holds these.
        width = std::int32_t(u32(h + 4));
        height = std::int32_t(u32(h + 8));
        planes = u16(h + 12);
        bpp = u16(h + 14);
        if (headerSize >= 20)
            compression = u32(h + 16);
        if (headerSize >= 36)
            clrUsed = u32(h + 32);
    }
    if (planes != 1)
        throw InvalidBitmapError();
    facts.width = width;
    facts.height = height < 0 ? -height : height;
    facts.topDown = height < 0;
    facts.bitsPerPixel = bpp;
    facts.compression = compression;

    const bool bitfields = kind != HeaderKind::Os2 &&
                           (compression == kBitfields || compression == kAlphaBitfields);
    const bool rle = compression == kRle8 || compression == kRle4;
    if (compression != kRgb && !rle && !bitfields) {
        if (compression <= kAlphaBitfields)
            invalid(compressionName(compression, kind) + " is not supported");
        invalid(compressionName(compression, kind) + " is unknown");
    }
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        invalid(std::to_string(bpp) + " bits per pixel is not supported");
    if ((compression == kRle8 && bpp != 8) || (compression == kRle4 && bpp != 4) ||
        (bitfields && bpp != 16 && bpp != 32))
        invalid(compressionName(compression, kind) + " does not go with " + std::to_string(bpp) +
                " bits per pixel");

    if (width < 0)
        invalid("the width is negative");
    const bool topDown = height < 0;
    if (topDown)
        height = -height;  // 64 bits: safe for INT32_MIN too
    if (topDown && rle)
        invalid("run-length compressed rows cannot be stored top-down");
    if (std::uint64_t(width) * std::uint64_t(height) > kMaxPixels)
        invalid(std::to_string(width) + " x " + std::to_string(height) +
                " pixels is more than 64 MiB");

    // Bit-field masks: inside the larger headers, after the 40-byte one.
    std::uint64_t headersEnd = kFileHeaderSize + headerSize;
    std::uint32_t maskValues[3];
    if (bitfields) {
        const std::uint8_t* m = h + 40;
        if (headerSize < 52) {
            const std::uint64_t maskBytes = compression == kAlphaBitfields ? 16 : 12;
            if (size < headersEnd + maskBytes)
                throw StreamReadError();
            m = d + headersEnd;
            headersEnd += maskBytes;
        }
        for (int c = 0; c < 3; ++c)
            maskValues[c] = u32(m + 4 * c);
    } else if (bpp == 16) {
        maskValues[0] = 0x7C00, maskValues[1] = 0x03E0, maskValues[2] = 0x001F;
    } else {
        maskValues[0] = 0xFF0000, maskValues[1] = 0x00FF00, maskValues[2] = 0x0000FF;
    }
    const bool defaultMasks =
        maskValues[0] == 0xFF0000 && maskValues[1] == 0x00FF00 && maskValues[2] == 0x0000FF;

    // Colour table.
    const std::uint64_t entrySize = kind == HeaderKind::Core ? 3 : 4;
    std::uint64_t entries = clrUsed;
    if (kind == HeaderKind::Core || clrUsed == 0) {
        entries = bpp <= 8 ? (1u << bpp) : 0;
        if (offBits >= headersEnd && offBits < headersEnd + entries * entrySize)
            entries = (offBits - headersEnd) / entrySize;
    }
    const std::uint64_t paletteEnd = headersEnd + entries * entrySize;
    if (paletteEnd > size)
        throw StreamReadError();
    std::array<Rgb, 256> palette{};  // indices past the table stay black
    if (bpp <= 8) {
        const std::uint64_t used = std::min<std::uint64_t>(entries, 1u << bpp);
        const std::uint8_t* e = d + headersEnd;
        if (entrySize == 4) {
            for (std::uint64_t k = 0; k < used; ++k)
                palette[k] = bgrWord(e + 4 * k);
        } else {
            for (std::uint64_t k = 0; k < used; ++k)
                palette[k] = bgrBytes(e + 3 * k);
        }
    }

    const std::uint64_t pixelStart = offBits >= headersEnd ? offBits : paletteEnd;
    facts.paletteEntries = entries;
    facts.pixelOffset = pixelStart;
    facts.pixelBytes = pixelStart >= size ? 0 : size - pixelStart;
    if (!rle)
        facts.pixelBytesNeeded = ((std::uint64_t(width) * bpp + 31) / 32) * 4 * std::uint64_t(height);
    if (width == 0 || height == 0) {
        if (pixelStart < size)
            invalid("it has pixel data but a width or height of 0");
        return {};
    }

    const std::size_t w = std::size_t(width), hgt = std::size_t(height);
    Bitmap out;
    out.width = int(w);
    out.height = int(hgt);
    if (choose) {
        BitmapPart chosen = (*choose)(out.width, out.height);
        if (!chosen.whole())
            out.part = tidyPart(std::move(chosen), out.width, out.height);
    }
    const std::vector<int>& columns = out.part.columns;
    const std::vector<int>& rows = out.part.rows;
    const std::size_t heldWidth = std::size_t(out.heldWidth()), heldHeight = std::size_t(out.heldHeight());
    const std::size_t avail = pixelStart >= size ? 0 : size - std::size_t(pixelStart);
    const std::size_t stride = ((std::uint64_t(w) * bpp + 31) / 32) * 4;
    // Zero bits: palette entry 0 in an indexed image, black otherwise. Only
    // an image whose rows are not all in the file has pixels left to them.
    const Rgb zeroBits = bpp > 8 ? 0 : palette[0];
    std::optional<PartStore> store;
    if (out.whole()) {
        if (!rle && avail / stride >= hgt)
            out.pixels.resize(w * hgt);
        else
            out.pixels.assign(w * hgt, zeroBits);
    } else {
        store.emplace(out, zeroBits);
    }
    const std::uint8_t* data = d + pixelStart;

    if (rle && avail > 0) {
        if (store) {
            ImagePart image{out.part, *store, hgt};
            decodeRle(data, avail, compression == kRle4, w, hgt, palette.data(), image);
        } else {
            WholeImage image{out.pixels.data(), w, hgt};
            decodeRle(data, avail, compression == kRle4, w, hgt, palette.data(), image);
        }
    } else if (avail > 0) {
        // The channel tables cost more than a small glyph's pixels: build
        // them only for the formats that read them.
        std::optional<Masks> masks;
        if (bpp == 16 || (bpp == 32 && !defaultMasks))
            masks.emplace(Masks{Channel(maskValues[0]), Channel(maskValues[1]), Channel(maskValues[2])});
        const Masks* channels = masks ? &*masks : nullptr;
        if (!store) {
            for (std::size_t r = 0; r < hgt; ++r) {
                const std::size_t offset = r * stride;  // r * stride <= about 64 MiB: no overflow
                if (offset >= avail)
                    break;
                const std::size_t rowBytes = std::min(stride, avail - offset);
                const std::size_t count = std::min<std::size_t>(w, rowBytes * 8 / bpp);
                const std::size_t y = topDown ? r : hgt - 1 - r;
                decodeRow(data + offset, count, avail - offset, bpp, palette.data(), channels, defaultMasks,
                          out.pixels.data() + y * w);
            }
        } else {
            // Only the rows held are looked at, each where the file keeps
            // it, and of those only the pixels held: a part is small.
            const auto fileOffset = [&](std::size_t k) {
                const std::size_t y = rows.empty() ? k : std::size_t(rows[k]);
                return (topDown ? y : hgt - 1 - y) * stride;
            };
            std::size_t inFile = 0;
            for (std::size_t k = 0; k < heldHeight; ++k)
                inFile += fileOffset(k) < avail ? 1 : 0;
            store->reserve(inFile);
            for (std::size_t k = 0; k < heldHeight; ++k) {
                const std::size_t offset = fileOffset(k);
                if (offset >= avail)
                    continue;
                const std::size_t count = std::min<std::size_t>(w, std::min(stride, avail - offset) * 8 / bpp);
                Rgb* to = store->row(k);
                for (std::size_t c = 0; c < heldWidth; ++c) {
                    const std::size_t x = columns.empty() ? c : std::size_t(columns[c]);
                    if (x >= count)
                        break;
                    to[c] = pixelAt(data + offset, x, bpp, palette.data(), channels, defaultMasks);
                }
            }
        }
    }
    if (store)
        store->finish();
    return out;
}

}  // namespace

Bitmap decodeBitmap(std::span<const std::uint8_t> bytes)
{
    BitmapFacts facts;
    return decode(bytes, facts);
}

Bitmap decodeBitmapPart(std::span<const std::uint8_t> bytes, const PartChoice& choose)
{
    BitmapFacts facts;
    return decode(bytes, facts, choose ? &choose : nullptr);
}

DecodedBitmap decodeBitmapWithFacts(std::span<const std::uint8_t> bytes)
{
    DecodedBitmap out;
    out.bitmap = decode(bytes, out.facts);
    return out;
}

std::string headerKindText(const BitmapFacts& facts)
{
    const std::string size = std::to_string(facts.headerSize);
    switch (facts.headerKind) {
    case BitmapHeaderKind::None:
        return "none";
    case BitmapHeaderKind::Core:
        return "OS/2 12-byte core header";
    case BitmapHeaderKind::Os2:
        return "OS/2 2.x " + size + "-byte header";
    case BitmapHeaderKind::Windows:
        break;
    }
    return "Windows " + size + "-byte header";
}

std::string compressionText(const BitmapFacts& facts)
{
    switch (facts.compression) {
    case kRgb:
        return "none";
    case kRle8:
        return "RLE8";
    case kRle4:
        return "RLE4";
    case kBitfields:
        return "bit fields";
    case kAlphaBitfields:
        return "bit fields with alpha";
    }
    return std::to_string(facts.compression);
}

}  // namespace pixmoor
