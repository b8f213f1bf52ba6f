// The catalogue of a folder of 10,000 glyphs (with the other files and the
// folders a real one holds) beside the least a program must do for the same
// list: read the folder, keep the regular, visible files whose names end in
// ".bmp" in any case, pack their lower-cased names into one buffer and sort
// offsets into it by name.
#include <benchmark/benchmark.h>

#include "support/glyph_folder.h"
#include "support/runner.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/catalogue.h"
#include "core/text/letter_case.h"

namespace {

void BareListing(benchmark::State& state)
{
    for (auto _ : state) {
        std::string names;
        std::vector<std::uint32_t> offsets;
        std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(bench::catalogueFolder().dir().c_str()), closedir);
        while (const dirent* e = readdir(dir.get())) {
            const std::size_t length = std::strlen(e->d_name);
            if (e->d_name[0] == '.' || e->d_type != DT_REG ||
                !pixmoor::endsWithFolded(std::string_view(e->d_name, length), ".bmp"))
                continue;
            const std::size_t at = names.size();
            offsets.push_back(std::uint32_t(at));
            names.append(e->d_name, length + 1);  // with its NUL
            for (char* c = names.data() + at; *c; ++c)
                *c = char(pixmoor::lowerAscii(static_cast<unsigned char>(*c)));
        }
        const char* base = names.data();
        std::sort(offsets.begin(), offsets.end(),
                  [base](std::uint32_t a, std::uint32_t b) { return std::strcmp(base + a, base + b) < 0; });
        benchmark::DoNotOptimize(offsets.data());
    }
}

void Catalogue(benchmark::State& state)
{
    for (auto _ : state) {
        auto entries = pixmoor::readCatalogue(bench::catalogueFolder().dir());
        benchmark::DoNotOptimize(entries);
    }
}

BENCHMARK(BareListing)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    std::printf("Catalogue folder: %s\n", bench::catalogueFolder().describe().c_str());
    const std::size_t listed = pixmoor::readCatalogue(bench::catalogueFolder().dir()).size();
    if (listed != std::size_t(bench::kCatalogueGlyphs)) {
        std::fprintf(stderr, "bench_catalogue: the catalogue lists %zu files, not %d\n", listed,
                     bench::kCatalogueGlyphs);
        return 1;
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Job job{"catalogue", "bare listing", reporter.time("Catalogue"), reporter.time("BareListing"), 1.3};
    std::printf("\n");
    const int status = bench::reportJobs({&job});
    benchmark::Shutdown();
    return status;
}
