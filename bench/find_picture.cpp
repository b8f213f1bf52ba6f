// Finding by picture over the 10,000-glyph folder: every glyph of the
// catalogue read, decoded and looked for in a picture, as the command does,
// beside the least a program must do for it without the looking: read and
// decode the same files. Two pictures, both drawn from glyphs of the folder
// as the cells draw them on a button face: one button (34 x 34, the job
// with a goal) and a toolbar of eleven (400 x 40, reported beside it).
#include <benchmark/benchmark.h>

#include "support/glyph_folder.h"
#include "support/runner.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "core/images/glyph_finder.h"
#include "core/images/picture_search.h"
#include "core/text/errors.h"

namespace {

// Light-theme button colours, as a screenshot holds them.
const pixmoor::ButtonColors kColors{pixmoor::rgb(0xEF, 0xEB, 0xE7), pixmoor::rgb(0xFF, 0xFF, 0xFF),
                                    pixmoor::rgb(0x9F, 0x9D, 0x9A)};

int autoCount(int width, int height)
{
    return std::clamp(height > 0 ? width / height : 0, 1, 4);
}

const pixmoor::Catalogue& names()
{
    static const pixmoor::Catalogue catalogue = pixmoor::readCatalogue(bench::catalogueFolder().dir());
    return catalogue;
}

// A face-coloured picture with the cells of the given catalogue entries
// drawn side by side from (x, y), 34 pixels apart as the grid has them.
pixmoor::Bitmap toolbar(int width, int height, const std::vector<std::size_t>& entries, int x, int y)
{
    pixmoor::Bitmap picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(std::size_t(width) * std::size_t(height), kColors.face);
    pixmoor::BitmapFileLoader loader(bench::catalogueFolder().dir());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const pixmoor::Bitmap glyph = loader.load(names().diskName(entries[i]));
        const pixmoor::CellPicture cell = pixmoor::drawButtonCell(
            glyph, autoCount(glyph.width, glyph.height), pixmoor::ButtonLook::Up, false, 34, 34, kColors);
        for (int cy = 0; cy < 34; ++cy)
            for (int cx = 0; cx < 34; ++cx) {
                const int px = x + int(i) * 36 + cx, py = y + cy;
                if (px < width && py < height)
                    if (const std::optional<pixmoor::Rgb> c = cell.at(cx, cy))
                        picture.pixels[std::size_t(py) * std::size_t(width) + std::size_t(px)] = *c;
            }
    }
    return picture;
}

// The first entry from `from` on whose first image a cell shows whole (at
// most 32 x 32 pixels) and which draws something.
std::size_t wholeInACell(std::size_t from)
{
    pixmoor::BitmapFileLoader loader(bench::catalogueFolder().dir());
    for (std::size_t k = from; k < names().size(); ++k) {
        const pixmoor::Bitmap glyph = loader.load(names().diskName(k));
        const int width = glyph.width / autoCount(glyph.width, glyph.height);
        if (width > 32 || glyph.height > 32 || width == 0)
            continue;
        const pixmoor::Rgb key = glyph.at(0, glyph.height - 1);
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < width; ++x)
                if (glyph.at(x, y) != key)
                    return k;
    }
    return from;
}

const std::vector<std::size_t>& toolbarEntries()
{
    static const std::vector<std::size_t> entries = [] {
        std::vector<std::size_t> out;
        for (std::size_t from : {17, 903, 1500, 2222, 3456, 4321, 5000, 6789, 7070, 8888, 9876})
            out.push_back(wholeInACell(from));
        return out;
    }();
    return entries;
}

const pixmoor::Bitmap& buttonPicture()
{
    static const pixmoor::Bitmap picture = toolbar(34, 34, {toolbarEntries()[5]}, 0, 0);
    return picture;
}

const pixmoor::Bitmap& toolbarPicture()
{
    static const pixmoor::Bitmap picture = toolbar(400, 40, toolbarEntries(), 3, 3);
    return picture;
}

std::vector<std::size_t> find(const pixmoor::Bitmap& picture)
{
    const pixmoor::PictureIndex index(picture);
    return *pixmoor::findGlyphsInPicture(bench::catalogueFolder().dir(), names(), index, autoCount);
}

void FindButton(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<std::size_t> found = find(buttonPicture());
        benchmark::DoNotOptimize(found.data());
    }
}

void FindToolbar(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<std::size_t> found = find(toolbarPicture());
        benchmark::DoNotOptimize(found.data());
    }
}

void ReadAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        pixmoor::BitmapFileLoader loader(bench::catalogueFolder().dir());
        std::size_t pixels = 0;
        for (std::size_t k = 0; k < names().size(); ++k) {
            try {
                pixels += loader.load(names().diskName(k)).pixels.size();
            } catch (const pixmoor::Error&) {
            }
        }
        benchmark::DoNotOptimize(pixels);
    }
}

BENCHMARK(FindButton)->Unit(benchmark::kMillisecond);
BENCHMARK(FindToolbar)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);

std::string listed(const std::vector<std::size_t>& entries)
{
    std::string text;
    for (std::size_t k : entries)
        text += (text.empty() ? "" : ", ") + std::to_string(k);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    std::printf("Catalogue folder: %s\n", bench::catalogueFolder().describe().c_str());
    if (names().size() != std::size_t(bench::kCatalogueGlyphs)) {
        std::fprintf(stderr, "bench_find_picture: the catalogue lists %zu files, not %d\n", names().size(),
                     bench::kCatalogueGlyphs);
        return 1;
    }
    // Each picture must find the glyphs it was drawn from: a search that
    // found nothing would be timed on a shorter road.
    const std::vector<std::size_t> button = find(buttonPicture());
    const std::vector<std::size_t> bar = find(toolbarPicture());
    std::printf("Found in the button (34 x 34): entries %s\nFound in the toolbar (400 x 40): entries %s\n",
                listed(button).c_str(), listed(bar).c_str());
    const auto holds = [](const std::vector<std::size_t>& found, std::size_t k) {
        return std::find(found.begin(), found.end(), k) != found.end();
    };
    bool whole = holds(button, toolbarEntries()[5]);
    for (std::size_t k : toolbarEntries())
        whole = whole && holds(bar, k);
    if (!whole) {
        std::fprintf(stderr, "bench_find_picture: the pictures' own glyphs were not all found\n");
        return 1;
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Job job{"find picture", "reading and decoding", reporter.time("FindButton"),
                         reporter.time("ReadAndDecode"), 1.5};
    if (job.bare > 0)
        std::printf("\n(beside it, the toolbar picture: %.3f ms, %.2f times the reading and decoding)\n",
                    reporter.time("FindToolbar"), reporter.time("FindToolbar") / job.bare);
    const int status = bench::reportJobs({&job});
    benchmark::Shutdown();
    return status;
}
