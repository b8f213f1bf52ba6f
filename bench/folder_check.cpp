// The folder at a glance over the 10,000-glyph folder: the duplicates (every
// glyph read, decoded and its four looks boiled down to a key) and the check
// (every glyph read and decoded, its size and name weighed), each beside the
// least a program must do for either: read and decode the same files. The
// near duplicates (at most 4 pixels apart) are timed beside them. Then the
// peak memory of a process doing each once, started afresh, beside one that
// only reads and decodes.
#include <benchmark/benchmark.h>

#include "support/floors.h"
#include "support/glyph_folder.h"
#include "support/processes.h"
#include "support/runner.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/folder_check.h"
#include "core/images/glyph_twins.h"

namespace {

constexpr int kNearPixels = 4;

pixmoor::GlyphGroups duplicates(const std::string& folder, const pixmoor::Catalogue& names, std::optional<int> near)
{
    return *pixmoor::findTwins(folder, names, pixmoor::ImageChoice::Auto, near);
}

std::vector<pixmoor::CheckFinding> check(const std::string& folder, const pixmoor::Catalogue& names)
{
    return *pixmoor::checkFolder(folder, names, pixmoor::ImageChoice::Auto);
}

void Duplicates(benchmark::State& state)
{
    for (auto _ : state) {
        const pixmoor::GlyphGroups groups =
            duplicates(bench::catalogueFolder().dir(), bench::catalogueNames(), std::nullopt);
        benchmark::DoNotOptimize(groups.data());
    }
}

void NearDuplicates(benchmark::State& state)
{
    for (auto _ : state) {
        const pixmoor::GlyphGroups groups =
            duplicates(bench::catalogueFolder().dir(), bench::catalogueNames(), kNearPixels);
        benchmark::DoNotOptimize(groups.data());
    }
}

void Check(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<pixmoor::CheckFinding> findings =
            check(bench::catalogueFolder().dir(), bench::catalogueNames());
        benchmark::DoNotOptimize(findings.data());
    }
}

void ReadAndDecode(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t pixels = bench::readAndDecode(bench::catalogueFolder().dir(), bench::catalogueNames());
        benchmark::DoNotOptimize(pixels);
    }
}

BENCHMARK(Duplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(NearDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(Check)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Unit(benchmark::kMillisecond);

// --- peak memory, each job in a process of its own

const char* const kJobs[] = {"read", "duplicates", "near", "check"};

// The child's side: the catalogue of folder, one run of the job, and the
// peak on standard output.
int runJob(const std::string& job, const std::string& folder)
{
    const pixmoor::Catalogue catalogue = pixmoor::readCatalogue(folder);
    std::size_t result = 0;
    if (job == "read")
        result = bench::readAndDecode(folder, catalogue);
    else if (job == "duplicates")
        result = duplicates(folder, catalogue, std::nullopt).size();
    else if (job == "near")
        result = duplicates(folder, catalogue, kNearPixels).size();
    else if (job == "check")
        result = check(folder, catalogue).size();
    else
        return 1;
    benchmark::DoNotOptimize(result);
    std::printf("%ld\n", bench::peakKiB());
    return 0;
}

// The peak of this program started afresh for the job, in MiB.
double peakMiB(const std::string& job)
{
    constexpr unsigned kSeconds = 120;
    const std::string received = bench::runAgain(
        "bench_folder_check", {"--peak-of=" + job, bench::catalogueFolder().dir()}, STDOUT_FILENO, kSeconds, job);
    return std::atof(received.c_str()) / 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]).rfind("--peak-of=", 0) == 0)
        return runJob(std::string(argv[1]).substr(10), argv[2]);

    bench::initialize(argc, argv);
    std::printf("Catalogue folder: %s\n", bench::catalogueFolder().describe().c_str());
    const pixmoor::Catalogue& names = bench::catalogueNames();
    if (names.size() != std::size_t(bench::kCatalogueGlyphs)) {
        std::fprintf(stderr, "bench_folder_check: the catalogue lists %zu files, not %d\n", names.size(),
                     bench::kCatalogueGlyphs);
        return 1;
    }
    const std::string folder = bench::catalogueFolder().dir();
    const pixmoor::GlyphGroups twins = duplicates(folder, names, std::nullopt);
    const pixmoor::GlyphGroups near = duplicates(folder, names, kNearPixels);
    const std::vector<pixmoor::CheckFinding> findings = check(folder, names);
    const auto inGroups = [](const pixmoor::GlyphGroups& groups) {
        std::size_t n = 0;
        for (const auto& g : groups)
            n += g.size();
        return n;
    };
    std::printf("Duplicates: %zu groups of %zu glyphs; within %d pixels: %zu groups of %zu; the check: %zu findings\n",
                twins.size(), inGroups(twins), kNearPixels, near.size(), inGroups(near), findings.size());
    // What none of the jobs holds: every glyph decoded at once.
    const double decodedMiB = double(bench::readAndDecode(folder, names) * sizeof(pixmoor::Rgb)) / (1024 * 1024);
    std::printf("The %zu glyphs decoded, all at once: %.1f MiB of pixels\n", names.size(), decodedMiB);

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Interleaved as the times are, each round starting at another job.
    std::vector<double> byJob[std::size(kJobs)];
    for (std::size_t round = 0; round < 5; ++round)
        for (std::size_t j = 0; j < std::size(kJobs); ++j) {
            const std::size_t job = (j + round) % std::size(kJobs);
            byJob[job].push_back(peakMiB(kJobs[job]));
        }
    const double readPeak = bench::median(byJob[0]);

    const bench::Job duplicatesJob{"duplicates", "reading and decoding", reporter.time("Duplicates"),
                                   reporter.time("ReadAndDecode"), 1.3};
    const bench::Job checkJob{"check", "reading and decoding", reporter.time("Check"), reporter.time("ReadAndDecode"),
                              1.3};
    const bench::Job duplicatesMemory{"duplicates peak memory", "reading and decoding's", bench::median(byJob[1]),
                                      readPeak, 1.3, "MiB"};
    const bench::Job checkMemory{"check peak memory", "reading and decoding's", bench::median(byJob[3]), readPeak, 1.3,
                                 "MiB"};
    std::printf("\n(beside them, the near duplicates within %d pixels: %.3f ms, %.2f times the reading and decoding;"
                " peak memory %.1f MiB)\n(peak memory is the median over 5 processes of each one's peak resident "
                "size, the catalogue and the benchmark library included)\n\n",
                kNearPixels, reporter.time("NearDuplicates"),
                duplicatesJob.bare > 0 ? reporter.time("NearDuplicates") / duplicatesJob.bare : 0.0,
                bench::median(byJob[2]));
    const int status = bench::reportJobs({&duplicatesJob, &checkJob, &duplicatesMemory, &checkMemory});
    benchmark::Shutdown();
    return status;
}
