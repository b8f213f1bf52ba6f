// A decoded bitmap: 24-bit RGB pixels, rows top to bottom. The decoder
// (bitmap_decoder.h) makes one from a file's bytes, the loader
// (bitmap_file_loader.h) from a file on disk.
//
// A bitmap holds either every pixel of its image or only a part of them:
// those at some of its columns and rows, which is all a cell can draw of a
// glyph far larger than the cell (glyph_drawing.h says which). Code that
// needs every pixel tells a part by its pixel store, which is then smaller
// than width * height, and treats it as it treats any store that does not
// match its size.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixmoor {

// One pixel as 0x00RRGGBB.
using Rgb = std::uint32_t;

constexpr Rgb rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (Rgb(r) << 16) | (Rgb(g) << 8) | Rgb(b);
}

// Which pixels of an image are held: those at the listed columns of the
// listed rows. Each list is ascending and within the image; an empty list
// stands for every column (or every row), so an empty part is the whole
// image.
struct BitmapPart {
    std::vector<int> columns;
    std::vector<int> rows;

    bool whole() const { return columns.empty() && rows.empty(); }
    friend bool operator==(const BitmapPart&, const BitmapPart&) = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    // The pixels held: all width * height of them row by row, top row first;
    // of a part, the held columns of each held row, the row beginning where
    // rowStarts says. Rows all of one colour (the rows a file does not hold)
    // may share one row of the store.
    std::vector<Rgb> pixels;
    BitmapPart part{};
    std::vector<std::size_t> rowStarts{};  // of a part, one for each held row

    bool empty() const { return width <= 0 || height <= 0; }
    bool whole() const { return part.whole(); }
    int heldWidth() const { return part.columns.empty() ? width : int(part.columns.size()); }
    int heldHeight() const { return part.rows.empty() ? height : int(part.rows.size()); }
    // The store holds a pixel for every pixel the size and part say are held.
    bool complete() const;

    // The pixel at (x, y), inside the image; of a part, 0 where it is not held.
    Rgb at(int x, int y) const
    {
        if (whole())
            return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        const Rgb* p = run(x, y, 1);
        return p ? *p : 0;
    }

    // The count (1 or more) pixels from (x, y) rightwards, inside the image,
    // when all are held; else null.
    const Rgb* run(int x, int y, int count) const
    {
        if (whole())
            return pixels.data() + std::size_t(y) * std::size_t(width) + std::size_t(x);
        const std::ptrdiff_t column = heldIndex(part.columns, x, std::max(count, 1));
        const std::ptrdiff_t row = heldIndex(part.rows, y, 1);
        if (column < 0 || row < 0)
            return nullptr;
        return pixels.data() + rowStarts[std::size_t(row)] + std::size_t(column);
    }

    // The same size, part and held pixels, however the store lays them out.
    friend bool operator==(const Bitmap& a, const Bitmap& b);

private:
    // Where in its held list the index i begins a run of count held indices,
    // or -1.
    static std::ptrdiff_t heldIndex(const std::vector<int>& held, int i, int count)
    {
        if (held.empty())
            return i;
        const auto at = std::lower_bound(held.begin(), held.end(), i);
        const std::ptrdiff_t k = at - held.begin();
        // Ascending and distinct: count in a row end count - 1 further on.
        if (at == held.end() || *at != i || std::size_t(k) + std::size_t(count) > held.size() ||
            held[std::size_t(k) + std::size_t(count) - 1] != i + count - 1)
            return -1;
        return k;
    }
};

// The lists of part put right for a width x height image: sorted, each
// index once, none outside the image; a list left naming every index, or
// none, is made empty (every index).
BitmapPart tidyPart(BitmapPart part, int width, int height);

// The part of whole at the given columns and rows, put right first by
// tidyPart. A bitmap that is not whole, or whose store does not match its
// size, comes back as it is.
Bitmap partOf(const Bitmap& whole, BitmapPart part);

}  // namespace pixmoor
