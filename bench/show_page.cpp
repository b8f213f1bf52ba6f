// Showing one full page of real glyphs in the main window's 90 cells against
// only reading the same 90 files' bytes, side by side in one run, followed by
// their ratio. The page is page 1 of the largest real glyph folder
// (jvcl/jvcl/images) with the selector on "Auto", as at start-up.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_support.h"



#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "ui/application.h"

namespace {

std::vector<std::string> pagePaths()
{
    std::vector<std::string> paths;
    for (int k = 0; k < maindlg->GlyphCount && k < kGlyphsPerPage; ++k)
        paths.push_back(CurrentDir + maindlg->GlyphNames[std::size_t(k)].diskName);
    return paths;
}

bool fullPage(benchmark::State& state)
{
    if (maindlg->GlyphCount < kGlyphsPerPage) {
        state.SkipWithError("test data missing: fewer than 90 glyphs");
        return false;
    }
    return true;
}

void BM_ShowPage(benchmark::State& state)
{
    if (!fullPage(state))
        return;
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
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kGlyphsPerPage);
}

void BM_ReadPageBytesOnly(benchmark::State& state)
{
    if (!fullPage(state))
        return;
    const std::vector<std::string> paths = pagePaths();
    for (auto _ : state)
        for (const std::string& path : paths)
            bench::readWholeFile(path);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kGlyphsPerPage);
}

BENCHMARK(BM_ShowPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPageBytesOnly)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    // The cells are real widgets; no screen is needed to fill them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);

    TApplication application;
    application.setTitle("Pixmoor!");
    application.CreateForm(maindlg);
    application.CreateForm(opendlg);
    application.CreateForm(aboutdlg);
    CurrentDir = std::string(PIXMOOR_TESTDATA) + "/glyphs/jvcl/jvcl/images/";
    maindlg->ReadGlyphNames();

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double show = reporter.time("BM_ShowPage");
    const double read = reporter.time("BM_ReadPageBytesOnly");
    if (show > 0 && read > 0)
        std::printf("\nPage of %d glyphs: ShowPage %.1f us, bytes only %.1f us, ShowPage / bytes = %.2f (goal: within 3)\n",
                    kGlyphsPerPage, show, read, show / read);
    benchmark::Shutdown();
    application.DestroyForms();
    return 0;
}
