// Loading one page of glyphs: our loader against Qt's BMP reader, side by
// side in one run, and their ratio, for scale (bench_page_load holds the
// page load to its floor). The page is the benchmarks' page folder of 90
// glyphs in the format mix of real folders.
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

#include "support/glyph_folder.h"
#include "support/runner.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/images/bitmap_file_loader.h"

namespace {

void BM_Pixmoor_LoadPage(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& path : bench::pageFolder().paths()) {
            pixmoor::Bitmap bitmap = pixmoor::loadBitmapFile(path);
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
}

// Qt's reader from the path, as a Qt program would load a glyph; its result
// is kept in whatever format Qt picks (indexed for palette files), which
// spares Qt the conversion to RGB that our decoder always does.
void BM_QImage_LoadPage(benchmark::State& state)
{
    std::vector<QString> paths;
    for (const std::string& path : bench::pageFolder().paths())
        paths.push_back(QString::fromStdString(path));
    for (auto _ : state)
        for (const QString& path : paths) {
            QImage image(path);
            benchmark::DoNotOptimize(image.constBits());
        }
}

BENCHMARK(BM_Pixmoor_LoadPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QImage_LoadPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::initialize(argc, argv);
    std::printf("Page folder: %s\n", bench::pageFolder().describe().c_str());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("BM_Pixmoor_LoadPage");
    const double qt = reporter.time("BM_QImage_LoadPage");
    if (ours > 0 && qt > 0)
        std::printf("\nPage of %zu glyphs: Pixmoor %.1f us, QImage %.1f us, QImage / Pixmoor = %.2f (for scale)\n",
                    bench::pageFolder().paths().size(), ours, qt, qt / ours);
    benchmark::Shutdown();
    return 0;
}
