// Loading one page of real glyphs: our decoder against Qt's BMP reader, side
// by side in one run, followed by their ratio. The page is page 1 of the
// largest real glyph folder (jvcl/jvcl/images), in catalogue order: names
// lower-cased, sorted by unsigned bytes, the first 90.
#include "core/bitmap.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPageSize = 90;

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

const std::vector<std::string>& page()
{
    static const std::vector<std::string> paths = [] {
        const std::filesystem::path folder =
            std::filesystem::path(PIXMOOR_TESTDATA) / "glyphs/jvcl/jvcl/images";
        std::vector<std::pair<std::string, std::string>> named;  // lower-case name, path
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() && lower(name).ends_with(".bmp"))
                named.emplace_back(lower(name), e.path().string());
        }
        std::sort(named.begin(), named.end());  // std::string compares as unsigned bytes
        std::vector<std::string> out;
        for (std::size_t i = 0; i < named.size() && i < kPageSize; ++i)
            out.push_back(named[i].second);
        return out;
    }();
    return paths;
}

void checkPage(benchmark::State& state)
{
    if (page().size() != kPageSize)
        state.SkipWithError("test data missing: fewer than 90 glyphs");
}

void BM_Pixmoor_LoadPage(benchmark::State& state)
{
    checkPage(state);
    for (auto _ : state)
        for (const auto& path : page()) {
            pixmoor::Bitmap bitmap = pixmoor::loadBitmapFile(path);
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kPageSize));
}

// Qt's reader from the path, as a Qt program would load a glyph; its result
// is kept in whatever format Qt picks (indexed for palette files), which
// spares Qt the conversion to RGB that our decoder always does.
void BM_QImage_LoadPage(benchmark::State& state)
{
    checkPage(state);
    std::vector<QString> paths;
    for (const auto& p : page())
        paths.push_back(QString::fromStdString(p));
    for (auto _ : state)
        for (const auto& path : paths) {
            QImage image(path);
            benchmark::DoNotOptimize(image.constBits());
        }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kPageSize));
}

// For scale: reading the bytes alone, and decoding them alone.
void BM_ReadBytesOnly(benchmark::State& state)
{
    checkPage(state);
    for (auto _ : state)
        for (const auto& path : page()) {
            bench::readWholeFile(path);
        }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kPageSize));
}

void BM_Pixmoor_DecodeInMemory(benchmark::State& state)
{
    checkPage(state);
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& path : page()) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (auto _ : state)
        for (const auto& bytes : files) {
            pixmoor::Bitmap bitmap = pixmoor::decodeBitmap(bytes);
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(kPageSize));
}

BENCHMARK(BM_Pixmoor_LoadPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QImage_LoadPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pixmoor_DecodeInMemory)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("BM_Pixmoor_LoadPage");
    const double qt = reporter.time("BM_QImage_LoadPage");
    if (ours > 0 && qt > 0) {
        std::printf("\nPage of %zu glyphs: Pixmoor %.1f us, QImage %.1f us, QImage / Pixmoor = %.2f\n",
                    kPageSize, ours, qt, qt / ours);
    }
    benchmark::Shutdown();
    return 0;
}
