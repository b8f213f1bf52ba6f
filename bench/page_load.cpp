// Loading a page: the 90 glyphs of the benchmarks' page folder read and
// decoded by the program's own LoadPageGlyphs, which ShowPage calls, beside
// the least a program must do to have the same 90 files in memory: open,
// reads until one returns nothing, close. Beside it, a page of 90 files
// whose headers claim 4096 x 4096 over no pixel data, which must load as
// fast as the page of glyphs. For scale: the decoder alone on the same
// bytes in memory, ShowPage itself filling the main window's 90 cells (not
// painted; the page flip in bench_startup is painted), and a page of large
// pictures (4096 x 4096 at 24 and 8 bits, a 1920 x 1080 screenshot).
//
// Then what each of the three pages holds once loaded, against the 64 MiB a
// page may hold whatever its files, and the most the load held on the way,
// against the largest file (read whole) and what the page holds; each page
// measured in a new process of its own, this program started again.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "support/floors.h"
#include "support/glyph_folder.h"
#include "support/memory.h"
#include "support/runner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup/StartUp.h"
#include "app/main_window/Unit1.h"
#include "app/folder_chooser/Unit2.h"
#include "core/files/catalogue.h"
#include "core/images/bitmap_decoder.h"
#include "ui/forms/application.h"

namespace {

// The grid's cells.
constexpr int kCell = 34;
constexpr double kPageMiB = 64;

// One page folder and its catalogue.
struct Page {
    std::string dir;
    pixmoor::Catalogue names;
    std::vector<std::string> paths;  // in cell order
};

Page pageOf(const std::string& dir)
{
    Page page{dir, pixmoor::readCatalogue(dir, kGlyphCapacity), {}};
    for (std::size_t k = 0; k < page.names.size() && k < std::size_t(kGlyphsPerPage); ++k)
        page.paths.push_back(page.dir + std::string(page.names.diskName(k)));
    return page;
}

const Page& ordinaryPage()
{
    static const Page page = pageOf(bench::pageFolder().dir());
    return page;
}

const Page& lyingPage()
{
    static const Page page = pageOf(bench::lyingPageFolder().dir());
    return page;
}

const Page& largePage()
{
    static const Page page = pageOf(bench::largePageFolder().dir());
    return page;
}

PageGlyphs load(const Page& page)
{
    return LoadPageGlyphs(page.dir, page.names, 0, kGlyphsPerPage, kCell, kCell);
}

// The bytes a loaded page keeps: its bitmaps' pixels and part lists.
long heldBytes(const PageGlyphs& page)
{
    std::size_t bytes = sizeof page;
    for (const pixmoor::Bitmap& b : page.bitmaps)
        bytes += b.pixels.capacity() * sizeof(pixmoor::Rgb) +
                 (b.part.columns.capacity() + b.part.rows.capacity()) * sizeof(int);
    return long(bytes);
}

void timeLoad(benchmark::State& state, const Page& page)
{
    for (auto _ : state) {
        const PageGlyphs glyphs = load(page);
        if (glyphs.firstFailure) {
            state.SkipWithError("a glyph of the page folder did not load");
            break;
        }
        benchmark::DoNotOptimize(glyphs.bitmaps[89].pixels.data());
    }
}

void timeBareReads(benchmark::State& state, const Page& page)
{
    for (auto _ : state)
        for (const std::string& path : page.paths)
            bench::bareRead(path);
}

void PageLoad(benchmark::State& state)
{
    timeLoad(state, ordinaryPage());
}

void BareReads(benchmark::State& state)
{
    timeBareReads(state, ordinaryPage());
}

void LyingPageLoad(benchmark::State& state)
{
    timeLoad(state, lyingPage());
}

void LyingBareReads(benchmark::State& state)
{
    timeBareReads(state, lyingPage());
}

void LargePageLoad(benchmark::State& state)
{
    timeLoad(state, largePage());
}

void LargeBareReads(benchmark::State& state)
{
    static std::vector<std::uint8_t> buffer((std::size_t(64) << 20) + 1);  // the largest is 48 MiB
    for (auto _ : state)
        for (const std::string& path : largePage().paths)
            bench::readWhole(path, buffer);
}

void DecodeOnly(benchmark::State& state)
{
    std::vector<std::vector<std::uint8_t>> files;
    for (const std::string& path : ordinaryPage().paths) {
        std::vector<std::uint8_t> bytes(1 << 20);
        bytes.resize(bench::readWhole(path, bytes));
        files.push_back(std::move(bytes));
    }
    std::array<pixmoor::Bitmap, kGlyphsPerPage> page;
    for (auto _ : state) {
        for (std::size_t k = 0; k < page.size(); ++k)
            page[k] = pixmoor::decodeBitmap(files[k]);
        benchmark::DoNotOptimize(page[89].pixels.data());
    }
}

void ShowPage(benchmark::State& state)
{
    maindlg->CurrentPage = 1;
    for (auto _ : state) {
        try {
            maindlg->ShowPage();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        benchmark::DoNotOptimize(maindlg->GlyphButtons[89]->glyph().pixels.data());
    }
}

BENCHMARK(PageLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(LyingPageLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(LyingBareReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowPage)->Unit(benchmark::kMicrosecond);
// A second or so a page: a few runs are enough for scale.
BENCHMARK(LargePageLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(LargeBareReads)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// What the page holds once loaded and the peak of its load, in MiB; -1
// where the system cannot tell.
struct PageMemory {
    double heldMiB = -1;
    double peakMiB = -1;
};

double largestFileMiB(const Page& page)
{
    std::uintmax_t largest = 0;
    for (const std::string& path : page.paths)
        largest = std::max(largest, std::filesystem::file_size(path));
    return double(largest) / (1024 * 1024);
}

// The argument that has this program measure a page in a process of its own.
constexpr const char* kMeasurePage = "--measure-page";

PageMemory measure(const Page& page)
{
    const bench::Peak peak = bench::peakInNewProcess({kMeasurePage, page.dir});
    if (peak.peakKiB < 0)
        return {};
    return {double(peak.result) / (1024 * 1024), double(peak.peakKiB) / 1024};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == kMeasurePage) {
        const Page page = pageOf(argv[2]);
        bench::printPeak(bench::peakOf([&page] { return heldBytes(load(page)); }));
        return 0;
    }
    // The cells are real widgets; no screen is needed to fill them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    bench::initialize(argc, argv);

    TApplication application;
    StartUp(application);
    maindlg->ComboBox2->setItemIndex(0);
    CurrentDir = bench::pageFolder().dir();
    maindlg->ReadGlyphNames();
    std::printf("Page folder: %s\n", bench::pageFolder().describe().c_str());
    std::printf("Lying page folder: %s\n", bench::lyingPageFolder().describe().c_str());
    std::printf("Large page folder: %s\n", bench::largePageFolder().describe().c_str());
    for (const Page* page : {&ordinaryPage(), &lyingPage(), &largePage()}) {
        if (page->paths.size() != std::size_t(kGlyphsPerPage)) {
            std::fprintf(stderr, "bench_page_load: a catalogue lists %zu glyphs, not %d\n", page->paths.size(),
                         kGlyphsPerPage);
            return 1;
        }
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Job job{"page load", "bare reads", reporter.time("PageLoad"), reporter.time("BareReads"), 1.3,
                         "us"};
    // A page whose files lie about their size loads as fast as a page of
    // glyphs: what they cost is bounded by what they hold and what is drawn.
    const bench::Job lying{"lying page load", "the ordinary page's load", reporter.time("LyingPageLoad"),
                           reporter.time("PageLoad"), 1.1, "us"};
    if (job.bare > 0)
        std::printf("\n(for scale, against the bare reads: decoding alone %.2f, ShowPage filling the cells %.2f)\n",
                    reporter.time("DecodeOnly") / job.bare, reporter.time("ShowPage") / job.bare);
    if (reporter.time("LyingBareReads") > 0)
        std::printf("(the lying page against the bare reads of its files: %.2f)\n",
                    lying.ours / reporter.time("LyingBareReads"));
    if (reporter.time("LargeBareReads") > 0)
        std::printf("(the large page: %.0f ms, its bare reads %.0f ms, ratio %.2f)\n",
                    reporter.time("LargePageLoad"), reporter.time("LargeBareReads"),
                    reporter.time("LargePageLoad") / reporter.time("LargeBareReads"));

    std::printf("\n%-16s %10s %10s %18s\n", "page", "held MiB", "peak MiB", "largest file MiB");
    double mostHeld = 0;
    PageMemory large;
    bool measured = true;
    const std::pair<const char*, const Page*> pages[] = {
        {"ordinary", &ordinaryPage()}, {"lying", &lyingPage()}, {"large pictures", &largePage()}};
    for (const auto& [name, page] : pages) {
        const PageMemory memory = measure(*page);
        std::printf("%-16s %10.2f %10.2f %18.2f\n", name, memory.heldMiB, memory.peakMiB, largestFileMiB(*page));
        measured = measured && memory.peakMiB >= 0;
        mostHeld = std::max(mostHeld, memory.heldMiB);
        if (page == &largePage())
            large = memory;
    }
    std::printf("\n");
    // A page keeps what its cells draw; on the way it holds, besides, the
    // file it is reading, whole.
    const bench::Job held{"page held", "what a page may hold", measured ? mostHeld : 0, kPageMiB, 1.0, "MiB"};
    const bench::Job peak{"large page peak", "its largest file and what it holds", measured ? large.peakMiB : 0,
                          largestFileMiB(largePage()) + large.heldMiB, 1.1, "MiB"};
    const int status = bench::reportJobs({&job, &lying, &held, &peak});
    benchmark::Shutdown();
    application.DestroyForms();
    return status;
}
