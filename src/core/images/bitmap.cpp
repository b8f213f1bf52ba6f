// Parts of bitmaps: putting a part's lists right and cutting a part out of a
// whole bitmap.
#include "core/images/bitmap.h"

#include <functional>

namespace pixmoor {
namespace {

// For size 6, {5, 2, 2, -1, 9} is sorted and made distinct as {-1, 2, 5, 9}, then trimmed at both
// ends to {2, 5}.
void tidy(std::vector<int>& held, int size)
{
    // Most lists come in order already (cellPart's do).
    if (std::adjacent_find(held.begin(), held.end(), std::greater_equal<int>()) != held.end()) {
        // Sorting comes first: unique drops only neighbouring duplicates, and the two binary
        // searches below need ascending order.
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
    }
    held.erase(held.begin(), std::lower_bound(held.begin(), held.end(), 0));
    held.erase(std::lower_bound(held.begin(), held.end(), size), held.end());
    // Every index, or none within the image (a part that holds nothing is
    // no use to anyone): the whole length.
    if (held.size() == std::size_t(std::max(size, 0)))
        held.clear();
}

}  // namespace

BitmapPart tidyPart(BitmapPart part, int width, int height)
{
    tidy(part.columns, width);
    tidy(part.rows, height);
    return part;
}

bool Bitmap::complete() const
{
    if (empty())
        return false;
    const std::size_t rowLength = std::size_t(heldWidth());
    if (whole())
        return rowStarts.empty() && pixels.size() == rowLength * std::size_t(height);
    if (rowStarts.size() != std::size_t(heldHeight()))
        return false;
    // Testing start first keeps the unsigned subtraction from wrapping. With 6 pixels and rows of
    // 3, a start of 3 passes and 4 fails. Rows may share a start.
    return std::all_of(rowStarts.begin(), rowStarts.end(),
                       [&](std::size_t start) { return start <= pixels.size() && pixels.size() - start >= rowLength; });
}

bool operator==(const Bitmap& a, const Bitmap& b)
{
    if (a.width != b.width || a.height != b.height || a.part != b.part)
        return false;
    // The row comparison below reads through rowStarts without bounds checks, so only complete
    // parts may reach it; other bitmaps compare their stores as they lie.
    if (a.whole() || !a.complete() || !b.complete())
        return a.pixels == b.pixels && a.rowStarts == b.rowStarts;
    const std::size_t rowLength = std::size_t(a.heldWidth());
    // Equal rows may lie at different starts, as when one store shares a row that the other
    // repeats, so each held row is compared through its own start.
    for (std::size_t k = 0; k < a.rowStarts.size(); ++k)
        if (!std::equal(a.pixels.begin() + std::ptrdiff_t(a.rowStarts[k]),
                        a.pixels.begin() + std::ptrdiff_t(a.rowStarts[k] + rowLength),
                        b.pixels.begin() + std::ptrdiff_t(b.rowStarts[k])))
            return false;
    return true;
}

Bitmap partOf(const Bitmap& whole, BitmapPart part)
{
    if (!whole.whole() || !whole.complete())
        return whole;
    Bitmap out;
    out.width = whole.width;
    out.height = whole.height;
    out.part = tidyPart(std::move(part), whole.width, whole.height);
    // Tidying can empty both lists, and a whole bitmap must have no rowStarts to count as
    // complete.
    if (out.whole()) {
        out.pixels = whole.pixels;
        return out;
    }
    const int w = out.heldWidth(), h = out.heldHeight();
    out.pixels.reserve(std::size_t(w) * std::size_t(h));
    for (int r = 0; r < h; ++r) {
        const int y = out.part.rows.empty() ? r : out.part.rows[std::size_t(r)];
        // Taken before the row's pixels are appended, the store's size is the index of its first
        // pixel: 0, w, 2 * w and so on.
        out.rowStarts.push_back(out.pixels.size());
        for (int c = 0; c < w; ++c)
            out.pixels.push_back(whole.at(out.part.columns.empty() ? c : out.part.columns[std::size_t(c)], y));
    }
    return out;
}

}  // namespace pixmoor
