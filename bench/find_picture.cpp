// Finding by picture over the 10,000-glyph folder: every glyph of the
// catalogue read, decoded and looked for in a picture, as the command does,
// beside the least a program must do for it without the looking: read and
// decode the same files. The typical picture is one button drawn from a
// glyph of the folder as a cell draws it (34 x 34, the job with a goal),
// with a toolbar of eleven (400 x 40) beside it. The worst picture is the
// largest the command takes, 4096 x 4096, of two colour areas (white left,
// black right): every place of either colour is a place a glyph could
// stand; it is searched in the same folder and in a folder of 10,000 glyphs
// drawn in its two colours, where every glyph has to be tried. The costliest
// picture there is for that folder, a fine checkerboard of the same two
// colours where every pixel is a place to try, shows the bound: the search
// gives up at its budget of steps, asking for a closer crop. Last, the peak
// memory an index takes while it is made, and what it holds, for the worst
// picture and for one of as many colours as pixels.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "support/floors.h"
#include "support/glyph_folder.h"
#include "support/glyphs.h"
#include "support/random.h"
#include "support/runner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "core/images/glyph_finder.h"
#include "core/images/picture_search.h"
#include "support/bmp_writer.h"

// The heap this program holds, and the most it has held since asked: what
// an index costs while it is made.
namespace {
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void* counted(void* p)
{
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void uncounted(void* p) noexcept
{
    if (p) {
        heapNow -= malloc_usable_size(p);
        std::free(p);
    }
}
}  // namespace

void* operator new(std::size_t n) { return counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n) { return counted(std::malloc(n ? n : 1)); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

// Light-theme button colours, as a screenshot holds them.
const pixmoor::ButtonColors kColors{pixmoor::rgb(0xEF, 0xEB, 0xE7), pixmoor::rgb(0xFF, 0xFF, 0xFF),
                                    pixmoor::rgb(0x9F, 0x9D, 0x9A)};

int autoCount(int width, int height)
{
    return std::clamp(height > 0 ? width / height : 0, 1, 4);
}

// 10,000 glyphs in the worst picture's two colours, as such sets are drawn:
// a black outline round white, or white on black, in a few shapes and the
// usual sizes, on a magenta key; made at first use, removed at exit.
class TwoColourFolder {
public:
    TwoColourFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pixmoor-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot make a temporary folder");
        dir_ = tmpl + "/";
        bench::Random random(77);
        for (int i = 0; i < bench::kCatalogueGlyphs; ++i) {
            static constexpr int sides[] = {16, 16, 16, 24, 32};
            const int side = sides[random.below(5)];
            const int margin = 1 + int(random.below(3));
            const int shape = int(random.below(3));
            const bool inverse = random.percent(30);
            bmp::Picture p{side, side, std::vector<std::uint8_t>(std::size_t(side * side), 0),
                           {pixmoor::rgb(255, 0, 255), pixmoor::rgb(0, 0, 0), pixmoor::rgb(255, 255, 255)}};
            const auto inside = [&](int x, int y) {
                if (x < margin || y < margin || x >= side - margin || y >= side - 1 - margin)
                    return false;
                const double u = (x - margin + 0.5) / (side - 2 * margin) * 2 - 1;
                const double v = (y - margin + 0.5) / (side - 1 - 2 * margin) * 2 - 1;
                return shape == 0 ? u * u + v * v <= 1 : shape == 1 ? true : std::abs(u) <= (v + 1) / 2;
            };
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if (inside(x, y)) {
                        const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                        p.index[std::size_t(y * side + x)] = std::uint8_t(edge != inverse ? 1 : 2);
                    }
            const bmp::File file = bmp::encode(p, bmp::Format::Bits8);
            char name[32];
            std::snprintf(name, sizeof name, "bw-%05d.bmp", i);
            bench::writeFile(dir_ + name, file.bytes.data(), file.bytes.size());
        }
        names_ = pixmoor::readCatalogue(dir_);
    }
    ~TwoColourFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::string& dir() const { return dir_; }
    const pixmoor::Catalogue& names() const { return names_; }

private:
    std::string dir_;
    pixmoor::Catalogue names_;
};

const TwoColourFolder& twoColourFolder()
{
    static const TwoColourFolder folder;
    return folder;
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
        const pixmoor::Bitmap glyph = loader.load(bench::catalogueNames().diskName(entries[i]));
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
    for (std::size_t k = from; k < bench::catalogueNames().size(); ++k) {
        const pixmoor::Bitmap glyph = loader.load(bench::catalogueNames().diskName(k));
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

constexpr int kWorstSide = 4096;

// A side x side picture whose pixel number i (y * side + x) is pixelAt(i, side).
template <class PixelAt>
pixmoor::Bitmap square(int side, PixelAt pixelAt)
{
    pixmoor::Bitmap picture;
    picture.width = side;
    picture.height = side;
    picture.pixels.resize(std::size_t(side) * std::size_t(side));
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = pixelAt(i, std::size_t(side));
    return picture;
}

const pixmoor::Bitmap& worstPicture()
{
    static const pixmoor::Bitmap picture = bench::twoHalves();
    return picture;
}

// A checkerboard of single black and white pixels, 2048 x 2048.
const pixmoor::Bitmap& costliestPicture()
{
    static const pixmoor::Bitmap picture = square(2048, [](std::size_t i, std::size_t side) {
        return (i % side + i / side) % 2 ? pixmoor::rgb(255, 255, 255) : pixmoor::rgb(0, 0, 0);
    });
    return picture;
}

// A picture of as many colours as pixels: every pixel is listed.
pixmoor::Bitmap manyColours()
{
    return square(kWorstSide,
                  [](std::size_t i, std::size_t) { return pixmoor::Rgb((std::uint32_t(i) * 2654435761u) & 0xFFFFFFu); });
}

// As the command does it, from its copy of the picture.
pixmoor::FolderSearch find(const std::string& folder, const pixmoor::Catalogue& catalogue,
                           const pixmoor::Bitmap& picture)
{
    const pixmoor::PictureIndex index(picture);
    pixmoor::SearchWork work;
    return pixmoor::findGlyphsInPicture(folder, catalogue, index, autoCount, work);
}

void FindButton(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            find(bench::catalogueFolder().dir(), bench::catalogueNames(), buttonPicture()).matches.data());
}

void FindToolbar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            find(bench::catalogueFolder().dir(), bench::catalogueNames(), toolbarPicture()).matches.data());
}

void FindWorstPicture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            find(bench::catalogueFolder().dir(), bench::catalogueNames(), worstPicture()).matches.data());
}

void FindWorstPictureInItsColours(benchmark::State& state)
{
    const TwoColourFolder& folder = twoColourFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(find(folder.dir(), folder.names(), worstPicture()).matches.data());
}

void FindCostliestPicture(benchmark::State& state)
{
    const TwoColourFolder& folder = twoColourFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(find(folder.dir(), folder.names(), costliestPicture()).matches.data());
}

void ReadAndDecode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readAndDecode(bench::catalogueFolder().dir(), bench::catalogueNames()));
}

void ReadAndDecodeItsColours(benchmark::State& state)
{
    const TwoColourFolder& folder = twoColourFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readAndDecode(folder.dir(), folder.names()));
}

BENCHMARK(FindButton)->Unit(benchmark::kMillisecond);
BENCHMARK(FindToolbar)->Unit(benchmark::kMillisecond);
BENCHMARK(FindWorstPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(FindWorstPictureInItsColours)->Unit(benchmark::kMillisecond);
BENCHMARK(FindCostliestPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecodeItsColours)->Unit(benchmark::kMillisecond);

std::string listed(const std::vector<pixmoor::GlyphMatch>& matches)
{
    std::string text;
    for (const pixmoor::GlyphMatch& m : matches)
        text += (text.empty() ? "" : ", ") + std::to_string(m.entry);
    return text;
}

// What making the index of picture takes at the most, and what it holds
// once made, in MiB, beside the picture's own size.
void reportIndexMemory(const char* what, pixmoor::Bitmap picture)
{
    const double mib = 1024.0 * 1024.0;
    const double pictureBytes = double(picture.pixels.size() * sizeof(pixmoor::Rgb));
    // The index takes the picture over: it is counted from there on.
    const std::size_t before = heapNow.load() - malloc_usable_size(picture.pixels.data());
    heapPeak = heapNow.load();
    const pixmoor::PictureIndex index(std::move(picture));
    const double peak = double(heapPeak.load() - before);
    const double held = double(heapNow.load() - before);
    std::printf("index of %s: at most %.1f MiB while made, %.1f MiB held; the picture is %.1f MiB: "
                "%.2f times it at the most (goal: about 2)\n",
                what, peak / mib, held / mib, pictureBytes / mib, peak / pictureBytes);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    std::printf("Catalogue folder: %s\n", bench::catalogueFolder().describe().c_str());
    if (bench::catalogueNames().size() != std::size_t(bench::kCatalogueGlyphs)
        || twoColourFolder().names().size() != std::size_t(bench::kCatalogueGlyphs)) {
        std::fprintf(stderr, "bench_find_picture: a folder does not list %d files\n", bench::kCatalogueGlyphs);
        return 1;
    }
    // Each picture must find the glyphs it was drawn from, and every search
    // must run to its end: a search that found nothing, or gave up, would be
    // timed on a shorter road.
    const pixmoor::FolderSearch button = find(bench::catalogueFolder().dir(), bench::catalogueNames(), buttonPicture());
    const pixmoor::FolderSearch bar = find(bench::catalogueFolder().dir(), bench::catalogueNames(), toolbarPicture());
    const pixmoor::FolderSearch worst = find(bench::catalogueFolder().dir(), bench::catalogueNames(), worstPicture());
    const pixmoor::FolderSearch worstInColours =
        find(twoColourFolder().dir(), twoColourFolder().names(), worstPicture());
    std::printf("Found in the button (34 x 34): entries %s\nFound in the toolbar (400 x 40): entries %s\n",
                listed(button.matches).c_str(), listed(bar.matches).c_str());
    std::printf("Found in the worst picture (4096 x 4096, two colours): %zu glyphs of the folder, %zu of the "
                "folder in its colours\n",
                worst.matches.size(), worstInColours.matches.size());
    const auto holds = [](const pixmoor::FolderSearch& found, std::size_t k) {
        return std::any_of(found.matches.begin(), found.matches.end(),
                           [k](const pixmoor::GlyphMatch& m) { return m.entry == k; });
    };
    bool whole = !button.matches.empty() && button.matches.front().entry == toolbarEntries()[5];
    for (std::size_t k : toolbarEntries())
        whole = whole && holds(bar, k);
    if (!whole) {
        std::fprintf(stderr, "bench_find_picture: the pictures' own glyphs were not all found, the button's first\n");
        return 1;
    }
    for (const pixmoor::FolderSearch* s : {&button, &bar, &worst, &worstInColours}) {
        if (s->end != pixmoor::FolderSearchEnd::Finished) {
            std::fprintf(stderr, "bench_find_picture: a search did not run to its end\n");
            return 1;
        }
    }
    if (find(twoColourFolder().dir(), twoColourFolder().names(), costliestPicture()).end
        != pixmoor::FolderSearchEnd::TooMuchWork) {
        std::fprintf(stderr, "bench_find_picture: the costliest picture did not meet the search's budget\n");
        return 1;
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("ReadAndDecode");
    const bench::Job typical{"find picture", "reading and decoding", reporter.time("FindButton"), bare, 1.5};
    // Bounded: the index of the largest picture, and the steps a search may
    // take (about a second), over the reading and decoding.
    const bench::Job worstJob{"find picture, worst picture", "reading and decoding", reporter.time("FindWorstPicture"),
                              bare, 6};
    const bench::Job worstFolder{"find picture, worst picture and folder", "reading and decoding that folder",
                                 reporter.time("FindWorstPictureInItsColours"), reporter.time("ReadAndDecodeItsColours"),
                                 6};
    if (bare > 0)
        std::printf("\n(beside it, the toolbar picture: %.3f ms, %.2f times the reading and decoding)\n",
                    reporter.time("FindToolbar"), reporter.time("FindToolbar") / bare);
    std::printf("(and the costliest picture, a 2048 x 2048 checkerboard, in that folder: %.0f ms until the search "
                "gives up at its budget of %llu steps, a closer crop asked for)\n",
                reporter.time("FindCostliestPicture"), (unsigned long long)pixmoor::SearchWork::kDefaultSteps);
    reportIndexMemory("the worst picture (4096 x 4096, two colours)", bench::twoHalves());
    reportIndexMemory("a 4096 x 4096 picture of as many colours as pixels", manyColours());
    const int status = bench::reportJobs({&typical, &worstJob, &worstFolder});
    benchmark::Shutdown();
    return status;
}
