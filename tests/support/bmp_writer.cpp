// The bitmap file writer of the tests and the benchmarks: Bmp's layout, the
// row packer, the run-length coder and the encoder of pictures built on them.
#include "support/bmp_writer.h"

#include <algorithm>

namespace bmp {

namespace {

// Low byte first: 0x1234 is stored as 34 12, and bits above the sixteenth are dropped. The bytes
// must already exist, as the index is not checked.
void put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

void append32(Bytes& b, std::uint32_t v)
{
    b.resize(b.size() + 4);
    put32(b, b.size() - 4, v);
}

// Appends one uncompressed row, pixels from left to right. Each value must fit in bpp bits; below
// 8 bits a larger one would spill into its neighbour.
void appendPacked(Bytes& out, unsigned bpp, const std::vector<std::uint32_t>& row)
{
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 is 4, so 16 bytes. The zero fill is needed because small pixels are merged in with an or.
    Bytes line((row.size() * bpp + 31) / 32 * 4, 0);
    for (std::size_t x = 0; x < row.size(); ++x) {
        const std::uint32_t v = row[x];
        // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0
        // within the same byte.
        if (bpp < 8)
            line[x * bpp / 8] |= std::uint8_t(v << (8 - bpp - x * bpp % 8));
        else if (bpp == 8)
            line[x] = std::uint8_t(v);
        else if (bpp == 16)
            put16(line, 2 * x, v);
        else if (bpp == 24)
            line[3 * x] = std::uint8_t(v), line[3 * x + 1] = std::uint8_t(v >> 8),
            line[3 * x + 2] = std::uint8_t(v >> 16);
        else
            put32(line, 4 * x, v);
    }
    out.insert(out.end(), line.begin(), line.end());
}

void appendRleRow(Bytes& out, const std::vector<std::uint32_t>& row, bool rle4)
{
    const int width = int(row.size());
    auto u8 = [&out](std::uint32_t v) { out.push_back(std::uint8_t(v)); };
    // An RLE4 run alternates the two indices of its byte: one colour twice.
    auto twice = [rle4](std::uint32_t i) { return rle4 ? i << 4 | i : i; };
    int x = 0;
    while (x < width) {
        int run = 1;
        // The count is stored in one byte, so a longer run is split at 255.
        while (x + run < width && run < 255 && row[x + run] == row[x])
            ++run;
        if (run >= 3) {
            u8(std::uint32_t(run));
            u8(twice(row[x]));
            x += run;
            continue;
        }
        // Gathers pixels until a run of three begins. The run at x was shorter than that, so at
        // least one pixel is taken and the outer loop moves on.
        int literal = 0;
        while (x + literal < width && literal < 255) {
            int ahead = 1;
            while (x + literal + ahead < width && ahead < 3 && row[x + literal + ahead] == row[x + literal])
                ++ahead;
            if (ahead >= 3)
                break;
            ++literal;
        }
        // One or two literals must go out as runs of one: after a zero byte, the counts 0, 1 and 2
        // are read as end of line, end of bitmap and a move.
        if (literal < 3) {
            for (int k = 0; k < literal; ++k) {
                u8(1);
                u8(twice(row[x + k]));
            }
        } else {
            u8(0);
            u8(std::uint32_t(literal));
            // RLE4 holds two indices in a byte, rounded up: 5 literals take 3 bytes, the last with
            // a zero low half, and then one byte of padding.
            const int bytes = rle4 ? (literal + 1) / 2 : literal;
            for (int k = 0; k < bytes; ++k) {
                if (rle4) {
                    const std::uint32_t hi = row[x + 2 * k];
                    const std::uint32_t lo = 2 * k + 1 < literal ? row[x + 2 * k + 1] : 0;
                    u8(hi << 4 | lo);
                } else {
                    u8(row[x + k]);
                }
            }
            if (bytes & 1)
                u8(0);  // absolute runs end on a word
        }
        x += literal;
    }
    u8(0);
    u8(0);  // end of line
}

// A colour stored in 16 bits (5-5-5, or 5-6-5 with fields), and what the
// decoder makes of the stored value.
std::uint32_t pack16(pixmoor::Rgb c, bool six)
{
    // Keeps the top five bits of red and blue; the lower ones are lost.
    const unsigned r = (c >> 19) & 31, b = (c >> 3) & 31;
    return six ? (r << 11 | ((c >> 10) & 63) << 5 | b) : (r << 10 | ((c >> 11) & 31) << 5 | b);
}

pixmoor::Rgb unpack16(std::uint32_t v, bool six)
{
    // The high bits are repeated at the bottom so that the full range is reached: 31 becomes 248 |
    // 7 = 255, and 0 stays 0.
    const auto w5 = [](unsigned x) { return std::uint8_t(x << 3 | x >> 2); };
    const auto w6 = [](unsigned x) { return std::uint8_t(x << 2 | x >> 4); };
    return six ? pixmoor::rgb(w5(v >> 11), w6((v >> 5) & 63), w5(v & 31))
               : pixmoor::rgb(w5(v >> 10), w5((v >> 5) & 31), w5(v & 31));
}

}  // namespace

// Offsets count from the start of the file, with the info header at 14. Masks, palette and pixels
// are appended in that order, and the two header fields that depend on the length are filled in as
// it becomes known.
Bytes Bmp::bytes() const
{
    // Room for at least four header bytes, so that the size field at 14 fits even when headerSize
    // is 0.
    Bytes b(14 + std::max<std::uint32_t>(headerSize, 4), 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 14, headerSize);
    // The 12-byte header has 16-bit width and height, which moves planes and depth to 22 and 24.
    if (headerSize == 12) {
        put16(b, 18, std::uint32_t(width));
        put16(b, 20, std::uint32_t(height));
        put16(b, 22, planes);
        put16(b, 24, bpp);
    } else if (headerSize >= 16) {
        put32(b, 18, std::uint32_t(width));
        put32(b, 22, std::uint32_t(height));
        put16(b, 26, planes);
        put16(b, 28, bpp);
        // Each further field is written only if the header reaches its end: this one ends at 34,
        // which is 14 + 20. Without the test a short header would be written past its end.
        if (headerSize >= 20)
            put32(b, 30, compression);
        if (headerSize >= 24)
            put32(b, 34, imageSize);
        if (headerSize >= 28)
            put32(b, 38, std::uint32_t(xPixelsPerMeter));
        if (headerSize >= 32)
            put32(b, 42, std::uint32_t(yPixelsPerMeter));
        if (headerSize >= 36)
            put32(b, 46, clrUsed);
    }
    // A header of 52 bytes or more holds the masks itself, from offset 54; a fourth needs 56 bytes
    // and is otherwise left out. Shorter headers get them appended directly behind.
    for (std::size_t i = 0; i < masks.size(); ++i) {
        if (headerSize >= 52 && 40 + 4 * i + 4 <= headerSize)
            put32(b, 14 + 40 + 4 * i, masks[i]);
        else if (headerSize < 52)
            append32(b, masks[i]);
    }
    for (pixmoor::Rgb c : palette) {
        b.push_back(std::uint8_t(c));
        b.push_back(std::uint8_t(c >> 8));
        b.push_back(std::uint8_t(c >> 16));
        if (headerSize != 12)
            b.push_back(0);
    }
    // Has to come before the pixels are added, as the size at this moment is where they start. A
    // given offBits replaces it, right or wrong.
    put32(b, 10, offBits.value_or(std::uint32_t(b.size())));
    b.insert(b.end(), pixels.begin(), pixels.end());
    put32(b, 2, std::uint32_t(b.size()));
    return b;
}

Bytes packRows(unsigned bpp, const Rows& rowsTopFirst, bool topDown)
{
    Bytes out;
    if (topDown)
        for (const auto& row : rowsTopFirst)
            appendPacked(out, bpp, row);
    else
        for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row)
            appendPacked(out, bpp, *row);
    return out;
}

// Rows go out bottom first, so the last bytes are the top row's end of line followed by the end of
// bitmap: 00 00 00 01.
Bytes encodeRle(const Rows& rowsTopFirst, bool rle4)
{
    Bytes out;
    for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row)
        appendRleRow(out, *row, rle4);
    out.push_back(0);
    out.push_back(1);  // end of bitmap
    return out;
}

unsigned bitsPerPixel(Format format)
{
    switch (format) {
    case Format::Bits1: return 1;
    case Format::Bits4: case Format::Rle4: case Format::Core4: return 4;
    case Format::Bits8: case Format::Rle8: case Format::Core8: return 8;
    case Format::Bits16: case Format::Bits16Fields: return 16;
    case Format::Bits24: return 24;
    case Format::Bits32Fields: return 32;
    }
    return 0;
}

Compression compressionOf(Format format)
{
    switch (format) {
    case Format::Rle4: return RLE4;
    case Format::Rle8: return RLE8;
    case Format::Bits16Fields: case Format::Bits32Fields: return BITFIELDS;
    default: return RGB;
    }
}

bool coreHeader(Format format)
{
    return format == Format::Core4 || format == Format::Core8;
}

// Turns a picture of palette indices into file bytes together with the colours a decoder should
// give. The indices are not checked, so there must be width times height of them, and each must
// lie within the palette.
File encode(const Picture& picture, Format format, const Options& options)
{
    const unsigned bpp = bitsPerPixel(format);
    const Compression compression = compressionOf(format);
    const bool core = coreHeader(format);
    const bool six = format == Format::Bits16Fields;

    Bmp b;
    b.headerSize = core ? 12 : 40;
    b.width = picture.width;
    // A negative height is how the format marks rows stored from the top down.
    b.height = options.topDown ? -picture.height : picture.height;
    b.bpp = std::uint16_t(bpp);
    b.compression = compression;
    b.xPixelsPerMeter = b.yPixelsPerMeter = 2835;
    if (compression == BITFIELDS)
        b.masks = bpp == 16 ? std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F}
                            : std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF};
    if (bpp <= 8) {
        b.palette = picture.palette;
        if (options.declareTableLength)
            b.clrUsed = std::uint32_t(picture.palette.size());
    }

    File file;
    file.expected.reserve(picture.index.size());
    Rows rows(std::size_t(picture.height));
    // Expected colours are collected top row first, whichever way the file stores its rows.
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t i = picture.index[y * std::size_t(picture.width) + std::size_t(x)];
            const pixmoor::Rgb colour = picture.palette[i];
            const std::uint32_t stored = bpp <= 8 ? i : bpp == 16 ? pack16(colour, six) : colour;
            rows[y].push_back(stored);
            // At 16 bits the expected colour is the stored one widened again: a channel of 100
            // keeps 12 in five bits and comes back as 99.
            file.expected.push_back(bpp == 16 ? unpack16(stored, six) : colour);
        }
    }
    b.pixels = compression == RLE4 || compression == RLE8 ? encodeRle(rows, compression == RLE4)
                                                          : packRows(bpp, rows, options.topDown);
    b.imageSize = std::uint32_t(b.pixels.size());
    file.bytes = b.bytes();
    return file;
}

}  // namespace bmp
