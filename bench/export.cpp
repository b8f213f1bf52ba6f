// Exporting the benchmarks' 10,000-glyph folder as PNG files, at 1x and at
// 2x (nearest), by the export run the command line and the window use: both
// passes, every file through its temporary name. Beside each, its floor:
// decoding the same files with the same loader and writing the same pixels
// (made beforehand) with the same PNG encoder straight to their names. Then
// the peak memory of `Pixmoor --export` itself at 1x and 2x, each in a
// process of its own, beside the program's own peak when it does nothing
// but print its version.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/glyph_folder.h"
#include "support/runner.h"

#include "core/files/catalogue.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_export.h"
#include "core/images/glyph_export_run.h"
#include "core/images/png_encoder.h"

extern char** environ;

namespace {

int autoCount(int width, int height)
{
    return height > 0 ? width / height : 1;
}

// A fresh folder beside the glyph folder for one run's files, removed after.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = std::filesystem::path(bench::catalogueFolder().dir()).parent_path().parent_path().string() +
                              "/pixmoor-export-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern + "/";
    }
    ~Scratch() { std::filesystem::remove_all(dir_); }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// What the export writes for each glyph, in its order: the names and pixels.
struct Planned {
    std::string name;
    pixmoor::CellPicture pixels;
};
const std::vector<std::vector<Planned>>& plannedAt(int hundredths)
{
    static std::vector<std::vector<Planned>> at1, at2;
    std::vector<std::vector<Planned>>& planned = hundredths == 100 ? at1 : at2;
    if (!planned.empty())
        return planned;
    pixmoor::BitmapFileLoader loader(bench::catalogueFolder().dir());
    const pixmoor::ExportScale scale{hundredths};
    for (std::size_t k = 0; k < bench::catalogueNames().size(); ++k) {
        std::vector<Planned> files;
        const std::string name(bench::catalogueNames().diskName(k));
        const pixmoor::Bitmap glyph = loader.load(name);
        const int count = std::clamp(autoCount(glyph.width, glyph.height), 1, 4);
        for (const pixmoor::ButtonLook role : pixmoor::kExportRoles) {
            if (!pixmoor::hasRole(count, role))
                continue;
            const pixmoor::CellPicture image = pixmoor::roleImage(glyph, count, role);
            files.push_back({pixmoor::exportFileName(pixmoor::exportBaseName(name), role, scale),
                             hundredths == 100 ? image
                                               : pixmoor::scaledPicture(image, int(pixmoor::scaledSide(image.width, scale)),
                                                                        int(pixmoor::scaledSide(image.height, scale)),
                                                                        pixmoor::ExportScaling::Nearest)});
        }
        planned.push_back(std::move(files));
    }
    return planned;
}

void exportAt(benchmark::State& state, int hundredths)
{
    pixmoor::ExportChoices choices;
    choices.scales = {{hundredths}};
    std::vector<pixmoor::ExportGlyph> glyphs;
    for (std::size_t k = 0; k < bench::catalogueNames().size(); ++k)
        glyphs.push_back({bench::catalogueFolder().dir(), std::string(bench::catalogueNames().diskName(k))});
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scratch out;
            state.ResumeTiming();
            pixmoor::GlyphExportRun run(out.dir(), glyphs, choices, autoCount);
            run.plan({}, {});
            run.write(false, {}, {});
            if (run.problems() != 0)
                state.SkipWithError("a glyph was not exported");
            benchmark::DoNotOptimize(run.written());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void floorAt(benchmark::State& state, int hundredths)
{
    const std::vector<std::vector<Planned>>& planned = plannedAt(hundredths);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scratch out;
            state.ResumeTiming();
            pixmoor::BitmapFileLoader loader(bench::catalogueFolder().dir());
            pixmoor::PngEncoder encoder;
            const int dir = ::open(out.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (std::size_t k = 0; k < planned.size(); ++k) {
                const pixmoor::Bitmap glyph = loader.load(bench::catalogueNames().diskName(k));
                benchmark::DoNotOptimize(glyph.pixels.data());
                for (const Planned& file : planned[k]) {
                    encoder.encode(file.pixels.pixels.data(), file.pixels.width, file.pixels.height, bytes);
                    const int fd = ::openat(dir, file.name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
                    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
                        state.SkipWithError("a file could not be written");
                    ::close(fd);
                }
            }
            ::close(dir);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void Export1x(benchmark::State& state) { exportAt(state, 100); }
void Export2x(benchmark::State& state) { exportAt(state, 200); }
void Floor1x(benchmark::State& state) { floorAt(state, 100); }
void Floor2x(benchmark::State& state) { floorAt(state, 200); }

// Each run writes some 25,000 files: a few runs give steady medians.
BENCHMARK(Export1x)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(Floor1x)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(Export2x)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(Floor2x)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

std::string programPath()
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    self[n] = '\0';
    return (std::filesystem::path(self).parent_path().parent_path() / "Pixmoor").string();
}

// The peak resident size of one run of the program, in MiB; 0 when it
// could not be run or failed.
double peakMiB(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 0;
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    std::printf("Catalogue folder: %s\n", bench::catalogueFolder().describe().c_str());
    if (bench::catalogueNames().size() != std::size_t(bench::kCatalogueGlyphs)) {
        std::fprintf(stderr, "bench_export: the catalogue lists %zu glyphs, not %d\n", bench::catalogueNames().size(),
                     bench::kCatalogueGlyphs);
        return 1;
    }
    // First, while this process is small: a child started from it counts
    // this process's resident size in its peak too.
    const std::string program = programPath();
    const double idle = peakMiB({program, "--version"});
    double peaks[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        Scratch out;
        peaks[i] = peakMiB({program, "--export", out.dir(), "--scale", i == 0 ? "1" : "2", bench::catalogueFolder().dir()});
    }

    plannedAt(100);
    plannedAt(200);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Job at1{"export at 1x", "decode and encode", reporter.time("Export1x"), reporter.time("Floor1x"), 1.3};
    const bench::Job at2{"export at 2x", "decode and encode", reporter.time("Export2x"), reporter.time("Floor2x"), 1.3};
    for (int i = 0; i < 2; ++i)
        std::printf("Peak memory of Pixmoor --export at %dx: %.1f MiB (Pixmoor --version alone: %.1f MiB)\n", i + 1,
                    peaks[i], idle);
    const int status = bench::reportJobs({&at1, &at2});
    benchmark::Shutdown();
    return status;
}
