// The bitmap decoder on small files built field by field: every
// failure and its message, every header size, bit depth and compression, and
// the rules the decoder sets where the format leaves a choice.
#include "core/images/bitmap_decoder.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "core/text/errors.h"
#include "support/bmp_writer.h"
#include "support/folder_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using pixmoor::Bitmap;
using pixmoor::Rgb;
using Bytes = std::vector<std::uint8_t>;

using bmp::ALPHABITFIELDS;
using bmp::BITFIELDS;
using bmp::Bmp;
using bmp::packRows;
using bmp::RGB;
using bmp::RLE4;
using bmp::RLE8;

Bitmap decode(const Bytes& bytes)
{
    return pixmoor::decodeBitmap(bytes);
}

// The pixels of a bitmap, top row first.
std::vector<std::vector<Rgb>> rowsOf(const Bitmap& b)
{
    std::vector<std::vector<Rgb>> rows(std::size_t(std::max(b.height, 0)));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            rows[std::size_t(y)].push_back(b.at(x, y));
    return rows;
}

// A palette whose entries all differ, so a wrong index shows.
std::vector<Rgb> testPalette(std::size_t n)
{
    std::vector<Rgb> p;
    for (std::size_t i = 0; i < n; ++i)
        p.push_back(pixmoor::rgb(std::uint8_t(i), std::uint8_t(0x80 ^ i), std::uint8_t(255 - i)));
    return p;
}

const std::vector<Rgb> kPal = testPalette(256);

// ---------------------------------------------------------------- failures

enum class Kind { StreamRead, PlainInvalid, Invalid };

struct FailureCase {
    const char* name;
    Bytes bytes;
    Kind kind;
    const char* detail;  // Invalid: the message is "Bitmap image is not valid: " + detail
};

Bytes cut(Bytes b, std::size_t length)
{
    b.resize(length);
    return b;
}

Bmp small8()
{
    Bmp b;
    b.width = 2;
    b.height = 2;
    b.bpp = 8;
    b.clrUsed = 2;
    b.palette = testPalette(2);
    b.pixels = packRows(8, {{0, 1}, {1, 0}});
    return b;
}

template <class T, class F>
T with(T value, F change)
{
    change(value);
    return value;
}

std::vector<FailureCase> failureCases()
{
    const Bytes good = small8().bytes();  // 14 + 40 + 8 palette + 8 pixels
    Bytes notBm = good;
    notBm[1] = 'A';
    const Bmp fields = with(small8(), [](Bmp& b) {
        b.bpp = 16, b.compression = BITFIELDS, b.clrUsed = 0, b.palette = {};
        b.masks = {0xF800, 0x07E0, 0x001F}, b.pixels = packRows(16, {{1, 2}, {3, 4}});
    });
    const Bmp alphaFields = with(fields, [](Bmp& b) {
        b.compression = ALPHABITFIELDS, b.masks = {0xF800, 0x07E0, 0x001F, 0};
    });
    const Bmp core = with(small8(), [](Bmp& b) { b.headerSize = 12, b.palette = testPalette(256); });
    auto rle8 = [](Bytes data, std::int32_t height = 2) {
        return with(small8(), [&](Bmp& b) {
            b.compression = RLE8, b.height = height, b.pixels = data;
        }).bytes();
    };
    auto header = [](std::uint32_t size) {
        return with(small8(), [&](Bmp& b) { b.headerSize = size; }).bytes();
    };
    auto set = [](auto change) { return with(small8(), change).bytes(); };

    return {
        // "Stream read error": shorter than the file header, or ending inside
        // the info header, the masks or the colour table.
        {"one byte", Bytes{'B'}, Kind::StreamRead, nullptr},
        {"13 bytes", cut(good, 13), Kind::StreamRead, nullptr},
        {"file header only", cut(good, 14), Kind::StreamRead, nullptr},
        {"inside the header size", cut(good, 16), Kind::StreamRead, nullptr},
        {"inside the info header", cut(good, 40), Kind::StreamRead, nullptr},
        {"inside a core header", cut(core.bytes(), 20), Kind::StreamRead, nullptr},
        {"inside the masks", cut(fields.bytes(), 14 + 40 + 10), Kind::StreamRead, nullptr},
        {"inside the alpha mask", cut(alphaFields.bytes(), 14 + 40 + 14), Kind::StreamRead, nullptr},
        {"inside the colour table", cut(good, 14 + 40 + 6), Kind::StreamRead, nullptr},
        {"inside a 3-byte colour table", cut(core.bytes(), 14 + 12 + 3 * 256 - 1), Kind::StreamRead,
         nullptr},
        {"declared table past the end",
         set([](Bmp& b) { b.clrUsed = 305402420, b.offBits = 14 + 40 + 8; }), Kind::StreamRead,
         nullptr},

        // The plain "Bitmap image is not valid".
        {"BA instead of BM", notBm, Kind::PlainInvalid, nullptr},
        {"lower-case bm", with(good, [](Bytes& b) { b[0] = 'b', b[1] = 'm'; }), Kind::PlainInvalid,
         nullptr},
        {"BA even when short", Bytes{'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Kind::PlainInvalid,
         nullptr},
        {"0 planes", set([](Bmp& b) { b.planes = 0; }), Kind::PlainInvalid, nullptr},
        {"2 planes", set([](Bmp& b) { b.planes = 2; }), Kind::PlainInvalid, nullptr},
        {"2 planes, core header", with(core, [](Bmp& b) { b.planes = 2; }).bytes(),
         Kind::PlainInvalid, nullptr},

        // Everything else, with its reason.
        {"header size 0", header(0), Kind::Invalid, "header size 0 is unknown"},
        {"header size 13", header(13), Kind::Invalid, "header size 13 is unknown"},
        {"header size 65", header(65), Kind::Invalid, "header size 65 is unknown"},
        {"header size 66", header(66), Kind::Invalid, "header size 66 is unknown"},
        {"header size 125", header(125), Kind::Invalid, "header size 125 is unknown"},
        {"embedded JPEG", set([](Bmp& b) { b.compression = 4, b.bpp = 0; }), Kind::Invalid,
         "embedded JPEG is not supported"},
        {"embedded PNG", set([](Bmp& b) { b.compression = 5, b.bpp = 0; }), Kind::Invalid,
         "embedded PNG is not supported"},
        {"compression 7", set([](Bmp& b) { b.compression = 7; }), Kind::Invalid,
         "compression 7 is unknown"},
        {"OS/2 Huffman", set([](Bmp& b) { b.headerSize = 64, b.bpp = 1, b.compression = 3; }),
         Kind::Invalid, "Huffman 1D compression is not supported"},
        {"OS/2 RLE24", set([](Bmp& b) { b.headerSize = 64, b.bpp = 24, b.compression = 4; }),
         Kind::Invalid, "RLE24 compression is not supported"},
        {"0 bits per pixel", set([](Bmp& b) { b.bpp = 0; }), Kind::Invalid,
         "0 bits per pixel is not supported"},
        {"3 bits per pixel", set([](Bmp& b) { b.bpp = 3; }), Kind::Invalid,
         "3 bits per pixel is not supported"},
        {"64 bits per pixel", set([](Bmp& b) { b.bpp = 64; }), Kind::Invalid,
         "64 bits per pixel is not supported"},
        {"RLE8 at 4 bits", set([](Bmp& b) { b.compression = RLE8, b.bpp = 4; }), Kind::Invalid,
         "RLE8 compression does not go with 4 bits per pixel"},
        {"RLE4 at 8 bits", set([](Bmp& b) { b.compression = RLE4; }), Kind::Invalid,
         "RLE4 compression does not go with 8 bits per pixel"},
        {"bit fields at 24 bits",
         set([](Bmp& b) { b.compression = BITFIELDS, b.bpp = 24, b.masks = {1, 2, 4}; }),
         Kind::Invalid, "bit-field compression does not go with 24 bits per pixel"},
        {"negative width", set([](Bmp& b) { b.width = -2; }), Kind::Invalid, "the width is negative"},
        {"RLE top-down", rle8({0, 1}, -2), Kind::Invalid,
         "run-length compressed rows cannot be stored top-down"},
        {"4097 x 4096", set([](Bmp& b) { b.width = 4097, b.height = 4096; }), Kind::Invalid,
         "4097 x 4096 pixels is more than 64 MiB"},
        {"largest width and height",
         set([](Bmp& b) { b.width = std::numeric_limits<std::int32_t>::max(), b.height = b.width; }),
         Kind::Invalid, "2147483647 x 2147483647 pixels is more than 64 MiB"},
        {"most negative height",
         set([](Bmp& b) { b.width = 1, b.height = std::numeric_limits<std::int32_t>::min(); }),
         Kind::Invalid, "1 x 2147483648 pixels is more than 64 MiB"},
        {"width 0 with pixel data", set([](Bmp& b) { b.width = 0; }), Kind::Invalid,
         "it has pixel data but a width or height of 0"},
        {"height 0 with pixel data", set([](Bmp& b) { b.height = 0; }), Kind::Invalid,
         "it has pixel data but a width or height of 0"},
        {"RLE8 run past the row", rle8({3, 1}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE8 run after a full row", rle8({2, 1, 1, 1}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE8 absolute run past the row", rle8({1, 1, 0, 3, 1, 1, 1, 0}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE8 delta past the right edge", rle8({0, 2, 3, 0}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE8 delta past the top", rle8({0, 2, 0, 3}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE8 pixels after the last row", rle8({0, 0, 0, 0, 1, 1}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE8 pixels after a delta to the end", rle8({0, 2, 2, 2, 1, 1}), Kind::Invalid,
         "run-length data runs past the edge of the image"},
        {"RLE4 run past the row",
         with(small8(), [](Bmp& b) { b.bpp = 4, b.compression = RLE4, b.pixels = {3, 0x11}; }).bytes(),
         Kind::Invalid, "run-length data runs past the edge of the image"},
    };
}

TEST(BitmapDecoder, FailuresCarryTheirMessages)
{
    for (const auto& c : failureCases()) {
        SCOPED_TRACE(c.name);
        try {
            decode(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const pixmoor::StreamReadError& e) {
            EXPECT_EQ(c.kind, Kind::StreamRead);
            EXPECT_STREQ(e.what(), "Stream read error");
        } catch (const pixmoor::InvalidBitmapError& e) {
            if (c.kind == Kind::PlainInvalid)
                EXPECT_STREQ(e.what(), "Bitmap image is not valid");
            else if (c.kind == Kind::Invalid)
                EXPECT_EQ(e.what(), std::string("Bitmap image is not valid: ") + c.detail);
            else
                ADD_FAILURE() << e.what();
        }
    }
}

TEST(BitmapDecoder, EmptyInputIsAnEmptyBitmap)
{
    const Bitmap b = pixmoor::decodeBitmap({});
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
    EXPECT_TRUE(b.pixels.empty());
    EXPECT_TRUE(b.empty());
}

// Zero dimensions without pixel data, also with a palette: an empty bitmap
// of 0 by 0, so nothing downstream divides by a height of 0.
TEST(BitmapDecoder, ZeroSizeWithoutPixelDataIsEmpty)
{
    for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        Bmp b = small8();
        b.width = w, b.height = h, b.pixels = {};
        const Bitmap out = decode(b.bytes());
        EXPECT_EQ(out.width, 0);
        EXPECT_EQ(out.height, 0);
        EXPECT_TRUE(out.pixels.empty());
    }
}

// The pixel limit is inclusive: 4096 x 4096 x 4 bytes is exactly 64 MiB.
TEST(BitmapDecoder, LargestImageIsAccepted)
{
    Bmp b = small8();
    b.width = 4096, b.height = 4096, b.bpp = 1, b.pixels = {0xFF};
    const Bitmap out = decode(b.bytes());
    ASSERT_EQ(out.pixels.size(), 4096u * 4096u);
    EXPECT_EQ(out.at(7, 4095), kPal[1]);
    EXPECT_EQ(out.at(8, 4095), kPal[0]);  // past the data: zero bits
    EXPECT_EQ(out.at(0, 0), kPal[0]);
}

// ------------------------------------------------------- supported variants

// The same 3 x 2 picture under every header size; the OS/2 2.x ones shorter
// than 36 bytes have no colour count, so their table is cut at the offset.
TEST(BitmapDecoder, EveryHeaderSizeGivesTheSamePixels)
{
    for (std::uint32_t size : {12u, 16u, 20u, 24u, 36u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        SCOPED_TRACE(size);
        Bmp b;
        b.headerSize = size;
        b.width = 3, b.height = 2, b.bpp = 8, b.clrUsed = 3;
        b.palette = testPalette(3);
        b.pixels = packRows(8, {{0, 1, 2}, {2, 1, 0}});
        const Bitmap out = decode(b.bytes());
        EXPECT_EQ(rowsOf(out), (std::vector<std::vector<Rgb>>{{kPal[0], kPal[1], kPal[2]},
                                                               {kPal[2], kPal[1], kPal[0]}}));
    }
}

struct DepthCase {
    unsigned bpp;
    std::vector<std::vector<std::uint32_t>> stored;  // top row first
    std::vector<std::vector<Rgb>> expected;
};

// Five pixels wide, so rows end inside a byte and need padding.
TEST(BitmapDecoder, EveryBitDepthUncompressed)
{
    auto pal = [](std::vector<std::vector<std::uint32_t>> rows) {
        std::vector<std::vector<Rgb>> out;
        for (auto& r : rows) {
            out.emplace_back();
            for (auto i : r)
                out.back().push_back(kPal[i]);
        }
        return out;
    };
    const std::vector<std::vector<std::uint32_t>> i1 = {{1, 0, 1, 1, 0}, {0, 1, 0, 0, 1}};
    const std::vector<std::vector<std::uint32_t>> i2 = {{0, 1, 2, 3, 1}, {3, 2, 1, 0, 2}};
    const std::vector<std::vector<std::uint32_t>> i4 = {{0, 5, 10, 15, 1}, {15, 14, 0, 3, 8}};
    const std::vector<std::vector<std::uint32_t>> i8 = {{0, 100, 200, 255, 7}, {9, 254, 1, 128, 64}};
    const std::vector<DepthCase> cases = {
        {1, i1, pal(i1)},
        {2, i2, pal(i2)},
        {4, i4, pal(i4)},
        {8, i8, pal(i8)},
        // 5-5-5; the top bit is unused; 5-bit channels widen as (v << 3) | (v >> 2).
        {16,
         {{0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0421}, {0x8000, 0x4210, 0xFFFF, 0x0001, 0x2108}},
         {{0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x080808},
          {0x000000, 0x848484, 0xFFFFFF, 0x000008, 0x424242}}},
        {24,
         {{0x123456, 0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF}, {0, 0xFFFFFF, 1, 2, 3}},
         {{0x123456, 0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF}, {0, 0xFFFFFF, 1, 2, 3}}},
        // The top byte is unused, whatever it holds.
        {32,
         {{0xFF123456, 0x00FF0000, 0x8000FF00, 0x010000FF, 0xABCDEF}, {0, 0xFFFFFF, 1, 2, 3}},
         {{0x123456, 0xFF0000, 0x00FF00, 0x0000FF, 0xABCDEF}, {0, 0xFFFFFF, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bpp);
        Bmp b;
        b.width = 5, b.height = 2, b.bpp = std::uint16_t(c.bpp);
        if (c.bpp <= 8)
            b.palette = testPalette(std::size_t(1) << c.bpp);  // clrUsed 0: 2^bpp entries
        b.pixels = packRows(c.bpp, c.stored);
        EXPECT_EQ(rowsOf(decode(b.bytes())), c.expected);
        // The same rows stored top-down.
        Bmp topDown = b;
        topDown.height = -2;
        topDown.pixels = packRows(c.bpp, {c.stored[1], c.stored[0]});
        EXPECT_EQ(rowsOf(decode(topDown.bytes())), c.expected);
    }
}

struct MaskCase {
    const char* name;
    std::uint32_t headerSize;
    std::uint32_t compression;
    unsigned bpp;
    std::vector<std::uint32_t> masks;
    std::vector<std::uint32_t> stored;  // one row
    std::vector<Rgb> expected;
};

TEST(BitmapDecoder, BitFieldMasksOfAnyWidthAndPlace)
{
    const std::vector<MaskCase> cases = {
        {"5-6-5 after the header", 40, BITFIELDS, 16, {0xF800, 0x07E0, 0x001F},
         {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0821},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x080408}},
        {"2-3-1 bits widen by repetition", 40, BITFIELDS, 16, {0xC000, 0x3800, 0x0400},
         {0xAC00, 0x4800, 0x0400}, {0xAAB6FF, 0x552400, 0x0000FF}},
        {"10-10-10: the top 8 bits", 40, BITFIELDS, 32, {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x3FF80001, 0x004303FC}, {0xFF8000, 0x0130FF}},
        {"a zero mask gives 0", 40, BITFIELDS, 16, {0xFF00, 0x00FF, 0}, {0x1234}, {0x123400}},
        {"in a 56-byte header, high bits", 56, BITFIELDS, 32, {0x0000FF00, 0x00FF0000, 0xFF000000},
         {0x563412AB}, {0x123456}},
        {"in a 52-byte header", 52, BITFIELDS, 32, {0x000000FF, 0x0000FF00, 0x00FF0000},
         {0x00563412}, {0x123456}},
        {"in a 108-byte header", 108, BITFIELDS, 16, {0x0F00, 0x00F0, 0x000F, 0xF000},
         {0xF4C2}, {0x44CC22}},
        {"in a 124-byte header", 124, BITFIELDS, 32, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
         {0x80123456}, {0x123456}},
        {"alpha bit fields after the header", 40, ALPHABITFIELDS, 32,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {0x00123456}, {0x123456}},
        // Masks inside a large header count only with bit-field compression.
        {"masks ignored without bit fields", 124, RGB, 16, {0xF800, 0x07E0, 0x001F},
         {0x7C00}, {0xFF0000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bmp b;
        b.headerSize = c.headerSize, b.compression = c.compression;
        b.bpp = std::uint16_t(c.bpp), b.masks = c.masks;
        b.width = int(c.stored.size()), b.height = 1;
        b.pixels = packRows(c.bpp, {c.stored});
        EXPECT_EQ(rowsOf(decode(b.bytes())), std::vector<std::vector<Rgb>>{c.expected});
    }
}

// Runs, absolute runs with their padding, delta, end of line and end of
// bitmap. Pixels the codes skip keep palette entry 0.
TEST(BitmapDecoder, RunLengthCompression)
{
    const Rgb P0 = kPal[0], P1 = kPal[1], P2 = kPal[2], P3 = kPal[3], P4 = kPal[4];
    struct RleCase {
        const char* name;
        unsigned bpp;
        Bytes data;
        std::vector<std::vector<Rgb>> expected;  // top row first
    };
    const std::vector<RleCase> cases = {
        {"RLE8", 8,
         {2, 1, 0, 3, 2, 3, 4, 0,  // bottom row: run of 2, absolute run of 3 and its pad byte
          0, 0,                    // end of line
          1, 4, 0, 2, 3, 1,        // one pixel, then 3 right and 1 up
          1, 3, 0, 1},             // one pixel, end of bitmap
         {{P0, P0, P0, P0, P3}, {P4, P0, P0, P0, P0}, {P1, P1, P2, P3, P4}}},
        {"RLE4", 4,
         {0, 5, 0x11, 0x23, 0x40, 0,  // absolute run of 5 in 3 bytes and a pad byte
          0, 0,                       // end of line
          3, 0x40,                    // run of 3 alternating 4 and 0
          0, 2, 1, 1,                 // 1 right and 1 up
          1, 0x30, 0, 1},             // one pixel, end of bitmap
         {{P0, P0, P0, P0, P3}, {P4, P0, P4, P0, P0}, {P1, P1, P2, P3, P4}}},
        {"RLE4 absolute run of 4, no pad", 4,
         {0, 4, 0x12, 0x34, 1, 0x00, 0, 1},
         {{P0, P0, P0, P0, P0}, {P0, P0, P0, P0, P0}, {P1, P2, P3, P4, P0}}},
        {"data ends without end of bitmap", 8,
         {5, 2, 0, 0, 2, 3},
         {{P0, P0, P0, P0, P0}, {P3, P3, P0, P0, P0}, {P2, P2, P2, P2, P2}}},
        {"data ends inside an absolute run", 8,
         {0, 4, 1, 2},
         {{P0, P0, P0, P0, P0}, {P0, P0, P0, P0, P0}, {P1, P2, P0, P0, P0}}},
        {"end of line after the last row is harmless", 8,
         {5, 1, 0, 0, 5, 1, 0, 0, 5, 1, 0, 0, 0, 0, 0, 1},
         {{P1, P1, P1, P1, P1}, {P1, P1, P1, P1, P1}, {P1, P1, P1, P1, P1}}},
        {"delta to the very end", 8,
         {0, 2, 5, 3, 0, 1},
         {{P0, P0, P0, P0, P0}, {P0, P0, P0, P0, P0}, {P0, P0, P0, P0, P0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bmp b;
        b.width = 5, b.height = 3, b.bpp = std::uint16_t(c.bpp);
        b.compression = c.bpp == 8 ? RLE8 : RLE4;
        b.palette = testPalette(std::size_t(1) << c.bpp);
        b.pixels = c.data;
        EXPECT_EQ(rowsOf(decode(b.bytes())), c.expected);
    }
}

// ------------------------------------------------------------ palette rules

TEST(BitmapDecoder, PaletteLengthRules)
{
    const std::vector<std::vector<std::uint32_t>> indices = {{0, 1, 2, 3}};
    auto decodeWith = [&](auto change) {
        Bmp b;
        b.width = 4, b.height = 1, b.bpp = 8;
        b.pixels = packRows(8, indices);
        change(b);
        return rowsOf(decode(b.bytes()))[0];
    };
    using Row = std::vector<Rgb>;
    // A short table: indices past it are black.
    EXPECT_EQ(decodeWith([](Bmp& b) { b.clrUsed = 2, b.palette = testPalette(2); }),
              (Row{kPal[0], kPal[1], 0, 0}));
    // A table longer than 2^bpp: the rest is skipped (here at 1 bit per pixel).
    EXPECT_EQ(decodeWith([](Bmp& b) {
                  b.bpp = 1, b.clrUsed = 300, b.palette = testPalette(300);
                  b.pixels = packRows(1, {{0, 1, 1, 0}});
              }),
              (Row{kPal[0], kPal[1], kPal[1], kPal[0]}));
    // clrUsed 0 with the offset after 4 entries: the implied 256 are cut to 4.
    EXPECT_EQ(decodeWith([](Bmp& b) { b.palette = testPalette(4); }),
              (Row{kPal[0], kPal[1], kPal[2], kPal[3]}));
    // A declared length is kept even when the offset points into the table:
    // the pixels are then entry 2's bytes (253, 0x82, 2, 0), and index 2
    // still finds its colour.
    EXPECT_EQ(decodeWith([](Bmp& b) {
                  b.clrUsed = 4, b.palette = testPalette(4), b.offBits = 14 + 40 + 8;
                  b.pixels = {};
              }),
              (Row{0, 0, kPal[2], kPal[0]}));
    // Offset 0 or inside the headers: the pixels follow the table.
    for (std::uint32_t off : {0u, 20u, 14u + 39u})
        EXPECT_EQ(decodeWith([&](Bmp& b) { b.clrUsed = 4, b.palette = testPalette(4), b.offBits = off; }),
                  (Row{kPal[0], kPal[1], kPal[2], kPal[3]}));
    // A gap between the table and the pixels.
    EXPECT_EQ(decodeWith([](Bmp& b) {
                  b.clrUsed = 4, b.palette = testPalette(4), b.offBits = 14 + 40 + 16 + 5;
                  b.pixels.insert(b.pixels.begin(), 5, 3);
              }),
              (Row{kPal[0], kPal[1], kPal[2], kPal[3]}));
    // A 24-bit image may carry a table; it is skipped.
    EXPECT_EQ(decodeWith([](Bmp& b) {
                  b.bpp = 24, b.clrUsed = 3, b.palette = testPalette(3);
                  b.pixels = packRows(24, {{1, 2, 3, 4}});
              }),
              (Row{1, 2, 3, 4}));
}

// Pixel data that ends early: the rows, and the part of a row, that are
// there; the rest reads as zero bits.
TEST(BitmapDecoder, PixelDataEndingEarlyKeepsTheRowsThatAreThere)
{
    Bmp b;
    b.width = 3, b.height = 3, b.bpp = 8, b.clrUsed = 4, b.palette = testPalette(4);
    b.pixels = packRows(8, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});  // 4 bytes a row
    b.pixels.resize(4 + 2);                                    // bottom row and two pixels
    EXPECT_EQ(rowsOf(decode(b.bytes())),
              (std::vector<std::vector<Rgb>>{
                  {kPal[0], kPal[0], kPal[0]}, {kPal[2], kPal[2], kPal[0]}, {kPal[3], kPal[3], kPal[3]}}));

    Bmp direct;
    direct.width = 2, direct.height = 2, direct.bpp = 24;
    direct.pixels = packRows(24, {{0x111111, 0x222222}, {0x333333, 0x444444}});
    direct.pixels.resize(8 + 4);  // bottom row and one pixel and a byte
    EXPECT_EQ(rowsOf(decode(direct.bytes())),
              (std::vector<std::vector<Rgb>>{{0x111111, 0}, {0x333333, 0x444444}}));

    direct.offBits = 5000;  // no pixel data at all
    EXPECT_EQ(rowsOf(decode(direct.bytes())), (std::vector<std::vector<Rgb>>{{0, 0}, {0, 0}}));
}

// ------------------------------------------------------------------- facts

// What a file says about itself, as the inspector shows it: a table of
// files, each with the facts its bytes must give, and the same pixels and
// errors as decodeBitmap.
TEST(BitmapDecoder, FactsTellHowTheFileIsMade)
{
    using Kind = pixmoor::BitmapHeaderKind;
    struct Case {
        const char* name;
        Bmp file;
        Kind kind;
        const char* header;
        const char* compression;
        std::uint64_t paletteEntries;
        bool topDown;
        std::uint64_t pixelBytesNeeded;
    };
    auto make = [](auto change) {
        Bmp b;
        b.width = 5, b.height = 3, b.bpp = 8;
        b.palette = testPalette(4);
        b.pixels = packRows(8, {{0, 1, 2, 3, 0}, {1, 1, 1, 1, 1}, {3, 2, 1, 0, 3}});
        change(b);
        return b;
    };
    const std::vector<Case> cases = {
        {"windows 40, 8 bits", make([](Bmp&) {}), Kind::Windows, "Windows 40-byte header", "none", 4, false, 24},
        {"core header", make([](Bmp& b) { b.headerSize = 12; }), Kind::Core, "OS/2 12-byte core header", "none", 4,
         false, 24},
        {"OS/2 2.x", make([](Bmp& b) { b.headerSize = 64; }), Kind::Os2, "OS/2 2.x 64-byte header", "none", 4, false,
         24},
        {"version 5, top-down", make([](Bmp& b) {
             b.headerSize = 124, b.height = -3;
             b.pixels = packRows(8, {{0, 1, 2, 3, 0}, {1, 1, 1, 1, 1}, {3, 2, 1, 0, 3}}, true);
         }),
         Kind::Windows, "Windows 124-byte header", "none", 4, true, 24},
        {"RLE8", make([](Bmp& b) {
             b.compression = RLE8;
             b.pixels = bmp::encodeRle({{0, 1, 2, 3, 0}, {1, 1, 1, 1, 1}, {3, 2, 1, 0, 3}}, false);
         }),
         Kind::Windows, "Windows 40-byte header", "RLE8", 4, false, 0},
        {"16 bits, fields", make([](Bmp& b) {
             b.bpp = 16, b.compression = BITFIELDS, b.palette = {}, b.masks = {0xF800, 0x07E0, 0x001F};
             b.pixels = packRows(16, {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}});
         }),
         Kind::Windows, "Windows 40-byte header", "bit fields", 0, false, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.file.bytes();
        const pixmoor::DecodedBitmap decoded = pixmoor::decodeBitmapWithFacts(bytes);
        EXPECT_EQ(decoded.bitmap.pixels, decode(bytes).pixels);
        const pixmoor::BitmapFacts& f = decoded.facts;
        EXPECT_EQ(f.fileSize, bytes.size());
        EXPECT_EQ(f.headerKind, c.kind);
        EXPECT_EQ(f.headerSize, c.file.headerSize);
        EXPECT_EQ(pixmoor::headerKindText(f), c.header);
        EXPECT_EQ(pixmoor::compressionText(f), c.compression);
        EXPECT_EQ(f.width, 5);
        EXPECT_EQ(f.height, 3);
        EXPECT_EQ(f.topDown, c.topDown);
        EXPECT_EQ(f.bitsPerPixel, c.file.bpp);
        EXPECT_EQ(f.paletteEntries, c.paletteEntries);
        EXPECT_EQ(f.pixelBytesNeeded, c.pixelBytesNeeded);
        EXPECT_EQ(f.pixelOffset + f.pixelBytes, bytes.size());
    }

    // A file cut inside its pixels says how much is there; one cut inside its
    // headers fails as decodeBitmap fails.
    Bytes cutShort = make([](Bmp&) {}).bytes();
    cutShort.resize(cutShort.size() - 10);
    const pixmoor::BitmapFacts cutFacts = pixmoor::decodeBitmapWithFacts(cutShort).facts;
    EXPECT_EQ(cutFacts.pixelBytes, 14u);
    EXPECT_EQ(cutFacts.pixelBytesNeeded, 24u);
    EXPECT_THROW(pixmoor::decodeBitmapWithFacts(cut(cutShort, 30)), pixmoor::StreamReadError);
    const pixmoor::DecodedBitmap empty = pixmoor::decodeBitmapWithFacts(Bytes{});
    EXPECT_EQ(empty.facts.headerKind, Kind::None);
    EXPECT_EQ(pixmoor::headerKindText(empty.facts), "none");
}

// ------------------------------------------------------------------- parts

// What decoding gives: the bitmap, or the error's kind and message.
struct Outcome {
    Bitmap bitmap;
    std::string error;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class Decode>
Outcome outcomeOf(Decode decodeIt)
{
    try {
        return {decodeIt(), {}};
    } catch (const pixmoor::StreamReadError& e) {
        return {{}, std::string("read: ") + e.what()};
    } catch (const pixmoor::InvalidBitmapError& e) {
        return {{}, std::string("invalid: ") + e.what()};
    }
}

// A picture of indices below colours, in runs as glyphs have them.
bmp::Picture runsPicture(int width, int height, unsigned colours, std::mt19937& random)
{
    bmp::Picture p{width, height, {}, testPalette(colours)};
    std::uint8_t index = 0;
    for (int i = 0; i < width * height; ++i) {
        if (random() % 3 == 0)
            index = std::uint8_t(random() % colours);
        p.index.push_back(index);
    }
    return p;
}

// Every way a part can be asked for, on every kind of file the decoder
// reads, whole or cut short, and on every file it refuses: a part holds
// exactly the whole image's pixels at its places, or fails with the whole
// image's error.
TEST(BitmapDecoder, APartHoldsTheWholeImagesPixelsAndFailsAsItDoes)
{
    std::mt19937 random(5);
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& c : failureCases())
        files.emplace_back(c.name, c.bytes);
    using F = bmp::Format;
    for (F format : {F::Bits1, F::Bits4, F::Bits8, F::Rle4, F::Rle8, F::Bits16, F::Bits16Fields, F::Bits24,
                     F::Bits32Fields, F::Core4, F::Core8}) {
        const unsigned colours = std::min(256u, 1u << std::min(bmp::bitsPerPixel(format), 8u));
        const bool rows = bmp::compressionOf(format) == RGB && !bmp::coreHeader(format);
        for (auto [w, h] : {std::pair{1, 1}, std::pair{9, 7}, std::pair{45, 38}}) {
            for (bool topDown : {false, true}) {
                if (topDown && !rows)
                    continue;
                const Bytes bytes = bmp::encode(runsPicture(w, h, colours, random), format, {false, topDown}).bytes;
                const std::string name = std::to_string(int(format)) + (topDown ? " top-down " : " ") +
                                         std::to_string(w) + "x" + std::to_string(h);
                files.emplace_back(name, bytes);
                files.emplace_back(name + " cut short", cut(bytes, bytes.size() - bytes.size() / 3));
            }
        }
    }
    Bmp odd;  // 2 bits a pixel, and 32 with masks of its own
    odd.width = 13, odd.height = 5, odd.bpp = 2, odd.palette = testPalette(4);
    odd.pixels = packRows(2, std::vector<std::vector<std::uint32_t>>(5, {0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2, 3}));
    files.emplace_back("2 bits", odd.bytes());
    odd.bpp = 32, odd.compression = BITFIELDS, odd.palette = {}, odd.masks = {0x3FF00000, 0x000FFC00, 0x000003FF};
    odd.pixels = packRows(32, std::vector<std::vector<std::uint32_t>>(5, std::vector<std::uint32_t>(13, 0x3FF80001)));
    files.emplace_back("32 bits, 10-bit masks", odd.bytes());

    const std::vector<std::pair<const char*, pixmoor::PartChoice>> choices = {
        {"a cell's", [](int w, int h) { return pixmoor::cellPart(w, h, 34, 34); }},
        {"a small cell's", [](int w, int h) { return pixmoor::cellPart(w, h, 7, 6); }},
        {"out of order, repeated, outside",
         [](int w, int h) { return pixmoor::BitmapPart{{w - 1, 0, 2, 3, 4, 100000, -5, 2}, {h - 1, 1, 0}}; }},
        {"one row", [](int, int h) { return pixmoor::BitmapPart{{}, {h / 2}}; }},
        {"one column", [](int w, int) { return pixmoor::BitmapPart{{w / 2}, {}}; }},
        {"none", {}},
    };
    for (const auto& file : files) {
        const std::string& name = file.first;
        const Bytes& bytes = file.second;
        const Outcome whole = outcomeOf([&] { return decode(bytes); });
        for (const auto& choice : choices) {
            const char* what = choice.first;
            const pixmoor::PartChoice& choose = choice.second;
            Outcome expected = whole;
            if (whole.error.empty() && !whole.bitmap.empty() && choose)
                expected.bitmap = pixmoor::partOf(whole.bitmap, choose(whole.bitmap.width, whole.bitmap.height));
            const Outcome part = outcomeOf([&] { return pixmoor::decodeBitmapPart(bytes, choose); });
            EXPECT_TRUE(part == expected) << name << ", " << what << " part: " << part.error << " / "
                                          << expected.error;
        }
    }
}

// A header that claims 4096 x 4096 over next to no pixel data: a cell's part
// holds the pixels of the whole image at its places, and of its rows only
// those the file gives a pixel are made; the others share one.
TEST(BitmapDecoder, ALyingHeaderCostsOnlyThePartAskedFor)
{
    const auto lying = [](std::uint16_t bpp, std::uint32_t compression, std::int32_t height, Bytes pixels) {
        Bmp b;
        b.width = 4096, b.height = height, b.bpp = bpp, b.compression = compression, b.pixels = std::move(pixels);
        if (bpp <= 8)
            b.palette = testPalette(2);
        return b.bytes();
    };
    Bytes endsOfLine;
    for (int row = 1; row < 4096; ++row)
        endsOfLine.insert(endsOfLine.end(), {0, 0});
    endsOfLine.insert(endsOfLine.end(), {1, 1, 0, 1});
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"24 bits, no pixel data", lying(24, RGB, 4096, {})},
        {"1 bit, four bytes", lying(1, RGB, 4096, {0xA5, 0x5A, 0xFF, 0x01})},
        {"8 bits top-down, two rows", lying(8, RGB, -4096, Bytes(2 * 4096, 1))},
        {"RLE8, end of bitmap", lying(8, RLE8, 4096, {0, 1})},
        {"RLE8, every line ended, a pixel on the top one", lying(8, RLE8, 4096, endsOfLine)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, int>> asked;
        const Bitmap part = pixmoor::decodeBitmapPart(c.bytes, [&asked](int w, int h) {
            asked.emplace_back(w, h);
            return pixmoor::cellPart(w, h, 34, 34);
        });
        EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{4096, 4096}}));
        EXPECT_LE(part.heldWidth() * part.heldHeight(), 37 * 370);
        EXPECT_LE(part.pixels.size(), 2 * std::size_t(part.heldWidth()));
        EXPECT_TRUE(part == pixmoor::partOf(decode(c.bytes), pixmoor::cellPart(4096, 4096, 34, 34)));
    }
}

// ------------------------------------------------------------- file loading

class BitmapFile : public ::testing::Test, protected FolderTree {
protected:
    std::string write(const std::string& name, const Bytes& bytes) { return FolderTree::write(name, bytes); }

    const std::filesystem::path dir_ = root;
};

TEST_F(BitmapFile, LoadsWhatTheDecoderDecodes)
{
    const Bytes bytes = small8().bytes();
    const Bitmap fromFile = pixmoor::loadBitmapFile(write("Glyph One.BMP", bytes));
    EXPECT_EQ(fromFile.width, 2);
    EXPECT_EQ(fromFile.pixels, decode(bytes).pixels);

    const pixmoor::PartChoice corner = [](int w, int h) { return pixmoor::BitmapPart{{w - 1}, {h - 1}}; };
    pixmoor::BitmapFileLoader loader(dir());
    EXPECT_TRUE(loader.load("Glyph One.BMP", corner) == pixmoor::decodeBitmapPart(bytes, corner));
}

TEST_F(BitmapFile, EmptyFileIsAnEmptyBitmap)
{
    const Bitmap b = pixmoor::loadBitmapFile(write("empty.bmp", {}));
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
}

TEST_F(BitmapFile, DecoderErrorsPassThrough)
{
    EXPECT_THROW(pixmoor::loadBitmapFile(write("short.bmp", {'B', 'M', 0})), pixmoor::StreamReadError);
}

// What cannot be opened as a file, with the full path in the message.
TEST_F(BitmapFile, CannotOpenNamesTheFullPath)
{
    const std::string missing = (dir_ / "no such.bmp").string();
    const std::string folder = (dir_ / "folder.bmp").string();
    std::filesystem::create_directory(folder);
    const std::string pipe = (dir_ / "pipe.bmp").string();  // must not hang the page
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& path : {missing, folder, pipe}) {
        try {
            pixmoor::loadBitmapFile(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const pixmoor::FileOpenError& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + path);
        }
    }
}

// A page's loader: names joined to the folder text as written, as in
// loadBitmapFile(folder + name), one loader for files below, at and above
// the size of the buffer it starts with (64 KiB), and errors that name the
// whole path.
TEST_F(BitmapFile, ALoaderJoinsItsFolderAsWrittenAndReadsFilesOfAnySize)
{
    Bmp large;
    large.width = 256, large.height = 257, large.bpp = 8, large.palette = testPalette(256);
    for (int i = 0; i < 256 * 257; ++i)
        large.pixels.push_back(std::uint8_t(i * 7));
    Bytes exact = small8().bytes();
    exact.resize(64 * 1024);  // bytes after the pixels are no part of them
    const Bytes files[] = {small8().bytes(), exact, large.bytes(), small8().bytes()};
    for (std::size_t i = 0; i < std::size(files); ++i)
        write("pics" + std::to_string(i) + ".bmp", files[i]);

    const std::string dir = dir_.string();
    for (const std::string& folder : {dir + "/", dir + "/pics"}) {
        SCOPED_TRACE(folder);
        pixmoor::BitmapFileLoader loader(folder);
        for (std::size_t i = 0; i < std::size(files); ++i) {
            const std::string name = (folder.back() == '/' ? "pics" : "") + std::to_string(i) + ".bmp";
            const Bitmap loaded = loader.load(name);
            EXPECT_EQ(loaded.width, decode(files[i]).width) << i;
            EXPECT_EQ(loaded.pixels, decode(files[i]).pixels) << i;
        }
        try {
            loader.load("none.bmp");
            ADD_FAILURE() << "loaded";
        } catch (const pixmoor::FileOpenError& e) {
            EXPECT_EQ(e.what(), "Cannot open file " + folder + "none.bmp");
        }
    }
    try {
        pixmoor::BitmapFileLoader(dir + "/gone/").load("pics0.bmp");
        ADD_FAILURE() << "loaded";
    } catch (const pixmoor::FileOpenError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + dir + "/gone/pics0.bmp");
    }
}

// A file too large for any bitmap we accept is refused before it is read.
TEST_F(BitmapFile, HugeFileIsRefusedUnread)
{
    const std::string path = write("huge.bmp", small8().bytes());
    std::filesystem::resize_file(path, pixmoor::kMaxBitmapFileBytes + 1);  // sparse
    try {
        pixmoor::loadBitmapFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const pixmoor::InvalidBitmapError& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid: the file is larger than 128 MiB");
    }
}

}  // namespace
