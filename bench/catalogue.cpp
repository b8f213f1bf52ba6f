// Building the catalogue of a folder of 10,000 bitmap files, beside a bare
// directory listing plus sort of the same names.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/catalogue.h"

namespace fs = std::filesystem;

namespace {

const std::string& folder()
{
    static const std::string dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "pixmoor-bench-XXXXXX").string();
        std::string path = std::string(mkdtemp(tmpl.data())) + "/";
        for (int i = 0; i < 10000; ++i) {
            // Mixed case and a few other files, as a real glyph folder has.
            std::ofstream(path + (i % 3 ? "Glyph" : "icon_") + std::to_string(i * 7919 % 10007) + ".BMP");
            if (i % 50 == 0)
                std::ofstream(path + "readme" + std::to_string(i) + ".txt");
        }
        return path;
    }();
    return dir;
}

void BareListingAndSort(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR* dir = opendir(folder().c_str());
        while (const dirent* e = readdir(dir))
            names.emplace_back(e->d_name);
        closedir(dir);
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}

void Catalogue(benchmark::State& state)
{
    for (auto _ : state) {
        auto entries = pixmoor::readCatalogue(folder());
        benchmark::DoNotOptimize(entries.data());
    }
}

BENCHMARK(BareListingAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    folder();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.time("BareListingAndSort");
    const double ours = reporter.time("Catalogue");
    if (bare > 0)
        std::printf("catalogue / bare listing and sort: %.2f (goal: at most 1.30)\n", ours / bare);
    fs::remove_all(folder());
    benchmark::Shutdown();
}
