// Loading a page: the 90 glyphs of the benchmarks' page folder read and
// decoded by the program's own LoadPageGlyphs, which ShowPage calls, beside
// the least a program must do to have the same 90 files in memory: open,
// reads until one returns nothing, close. For scale: the decoder alone on
// the same bytes in memory, and ShowPage itself filling the main window's 90
// cells (not painted; the page flip in bench_startup is painted).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "support/floors.h"
#include "support/glyph_folder.h"
#include "support/runner.h"

#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/startup/StartUp.h"
#include "app/main_window/Unit1.h"
#include "app/folder_chooser/Unit2.h"
#include "core/images/bitmap_decoder.h"
#include "ui/forms/application.h"

namespace {

// The page's files in cell order.
const std::vector<std::string>& pagePaths()
{
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (int k = 0; k < maindlg->GlyphCount && k < kGlyphsPerPage; ++k)
            out.push_back(CurrentDir + std::string(maindlg->GlyphNames.diskName(std::size_t(k))));
        return out;
    }();
    return paths;
}

void PageLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const PageGlyphs page = LoadPageGlyphs(CurrentDir, maindlg->GlyphNames, 0, kGlyphsPerPage);
        if (page.firstFailure) {
            state.SkipWithError("a glyph of the page folder did not load");
            break;
        }
        benchmark::DoNotOptimize(page.bitmaps[89].pixels.data());
    }
}

void BareReads(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& path : pagePaths())
            bench::bareRead(path);
}

void DecodeOnly(benchmark::State& state)
{
    std::vector<std::vector<std::uint8_t>> files;
    for (const std::string& path : pagePaths()) {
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
BENCHMARK(DecodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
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
    if (maindlg->GlyphCount != kGlyphsPerPage) {
        std::fprintf(stderr, "bench_page_load: the catalogue lists %d glyphs, not %d\n", maindlg->GlyphCount,
                     kGlyphsPerPage);
        return 1;
    }

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Job job{"page load", "bare reads", reporter.time("PageLoad"), reporter.time("BareReads"), 1.3,
                         "us"};
    if (job.bare > 0)
        std::printf("\n(for scale, against the bare reads: decoding alone %.2f, ShowPage filling the cells %.2f)\n",
                    reporter.time("DecodeOnly") / job.bare, reporter.time("ShowPage") / job.bare);
    const int status = bench::reportJobs({&job});
    benchmark::Shutdown();
    application.DestroyForms();
    return status;
}
