// A long task cancelled (ui/forms/progress_task.h), over the 10,000-glyph
// folder: the duplicates, the check, find by the worst picture (4096 x 4096,
// two colour areas, whose index is made before any glyph is looked at) and
// the writing pass of an export of 1,000 glyphs at 1x and 2x. Each run is
// cancelled at a point of it (from a tenth to seven tenths of its whole
// time) and timed from the cancel to the window's thread told that the
// work's thread has ended and is joined. Beside it, the floor: the same
// work on a bare thread, stopped by a stop token of its own and joined. The
// goal is the rule's, a tenth of a second, as a ratio to the floor; the time
// the cancel takes to give the window back is printed with them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include "support/glyph_folder.h"
#include "support/glyphs.h"
#include "support/processes.h"
#include "support/runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/files/catalogue.h"
#include "core/images/folder_check.h"
#include "core/images/glyph_export_run.h"
#include "core/images/glyph_finder.h"
#include "core/images/glyph_twins.h"
#include "core/images/image_count.h"
#include "core/images/picture_search.h"
#include "ui/forms/progress_task.h"

namespace {

using Clock = std::chrono::steady_clock;
using KeepGoing = std::function<bool(std::size_t done, std::size_t total)>;
// One run's work, as a room hands it to its task.
using Work = std::function<void(const KeepGoing& keepGoing, std::stop_token stop)>;

// The cancel of a run happens at these parts of its whole time, in turn.
constexpr double kCancelAt[] = {0.1, 0.25, 0.4, 0.55, 0.7};
constexpr double kBudgetUs = 100000;

int autoCount(int width, int height)
{
    return pixmoor::cellImageCount(pixmoor::ImageChoice::Auto, width, height);
}

const pixmoor::Bitmap& worstPicture()
{
    static const pixmoor::Bitmap picture = bench::twoHalves();
    return picture;
}

// The folder the export writes into, made again for each job.
const std::string& exportFolder()
{
    static const std::string folder = [] {
        std::string pattern = std::filesystem::path(bench::catalogueFolder().dir()).parent_path().parent_path().string()
                              + "/pixmoor-cancel-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(exportFolder()); });
        return pattern + "/";
    }();
    return folder;
}

// A job makes a run's work, untimed; what it needs beforehand (the export's
// plan, the picture's copy) is made then.
struct LongJob {
    const char* name;
    std::function<Work()> make;
};

const LongJob kJobs[] = {
    {"duplicates",
     [] {
         return Work([](const KeepGoing& keepGoing, std::stop_token) {
             const std::size_t total = bench::catalogueNames().size();
             benchmark::DoNotOptimize(pixmoor::findTwins(bench::catalogueFolder().dir(), bench::catalogueNames(),
                                                         pixmoor::ImageChoice::Auto, std::nullopt,
                                                         [&](std::size_t done) { return keepGoing(done, total); }));
         });
     }},
    {"check",
     [] {
         return Work([](const KeepGoing& keepGoing, std::stop_token) {
             const std::size_t total = bench::catalogueNames().size();
             benchmark::DoNotOptimize(pixmoor::checkFolder(bench::catalogueFolder().dir(), bench::catalogueNames(),
                                                           pixmoor::ImageChoice::Auto,
                                                           [&](std::size_t done) { return keepGoing(done, total); }));
         });
     }},
    {"find",
     [] {
         auto picture = std::make_shared<pixmoor::Bitmap>(worstPicture());
         return Work([picture](const KeepGoing& keepGoing, std::stop_token stop) {
             std::optional<pixmoor::PictureIndex> index = pixmoor::PictureIndex::make(std::move(*picture), stop);
             if (!index)
                 return;
             pixmoor::SearchWork work(stop);
             const std::size_t total = bench::catalogueNames().size();
             benchmark::DoNotOptimize(pixmoor::findGlyphsInPicture(
                 bench::catalogueFolder().dir(), bench::catalogueNames(), *index, autoCount, work,
                 [&](std::size_t done) { keepGoing(done, total); }));
         });
     }},
    {"export",
     [] {
         pixmoor::ExportChoices choices;
         choices.scales = {{100}, {200}};
         std::vector<pixmoor::ExportGlyph> glyphs;
         for (std::size_t k = 0; k < 1000; ++k)
             glyphs.push_back({bench::catalogueFolder().dir(), std::string(bench::catalogueNames().diskName(k))});
         auto run = std::make_shared<pixmoor::GlyphExportRun>(exportFolder(), glyphs, choices, autoCount);
         run->plan({}, {});
         return Work([run](const KeepGoing& keepGoing, std::stop_token) {
             benchmark::DoNotOptimize(run->write(true, keepGoing, {}));
         });
     }},
};

const LongJob& jobNamed(const std::string& name)
{
    for (const LongJob& job : kJobs)
        if (name == job.name)
            return job;
    std::abort();
}

// A whole run of each job on a bare thread, in microseconds: where its
// cancels fall.
std::map<std::string, double> wholeUs;
// Each cancel to its thread ended and the time cancel() took to return, and
// the runs that had ended before their cancel came, by job.
std::map<std::string, std::vector<double>> endedUs;
std::map<std::string, std::vector<double>> backUs;
std::map<std::string, int> endedFirst;

double us(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

Clock::duration cancelPoint(const LongJob& job, std::size_t iteration)
{
    const double at = kCancelAt[iteration % std::size(kCancelAt)] * wholeUs[job.name];
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::micro>(at));
}

void cancelOurs(benchmark::State& state, const char* name)
{
    const LongJob& job = jobNamed(name);
    std::size_t iteration = 0;
    for (auto _ : state) {
        const Work work = job.make();
        ProgressTask task(nullptr);
        QEventLoop loop;
        QObject::connect(&task, &ProgressTask::ended, &loop, &QEventLoop::quit);
        std::atomic<bool> over{false};
        task.start([work, &over](const TaskControl& control) {
            work(control, control.stopToken());
            over = true;
        });
        std::this_thread::sleep_for(cancelPoint(job, iteration++));
        const bool overAlready = over;
        const Clock::time_point cancelled = Clock::now();
        task.cancel();
        const Clock::time_point back = Clock::now();
        if (task.busy())
            loop.exec();
        const Clock::time_point ended = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - cancelled).count());
        endedUs[name].push_back(us(ended - cancelled));
        backUs[name].push_back(us(back - cancelled));
        endedFirst[name] += overAlready;
    }
}

void cancelBare(benchmark::State& state, const char* name)
{
    const LongJob& job = jobNamed(name);
    std::size_t iteration = 0;
    for (auto _ : state) {
        const Work work = job.make();
        std::stop_source stop;
        std::thread thread([&work, &stop] {
            work([&stop](std::size_t, std::size_t) { return !stop.stop_requested(); }, stop.get_token());
        });
        std::this_thread::sleep_for(cancelPoint(job, iteration++));
        const Clock::time_point cancelled = Clock::now();
        stop.request_stop();
        thread.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - cancelled).count());
    }
}

void CancelDuplicates(benchmark::State& state) { cancelOurs(state, "duplicates"); }
void CancelDuplicatesBare(benchmark::State& state) { cancelBare(state, "duplicates"); }
void CancelCheck(benchmark::State& state) { cancelOurs(state, "check"); }
void CancelCheckBare(benchmark::State& state) { cancelBare(state, "check"); }
void CancelFind(benchmark::State& state) { cancelOurs(state, "find"); }
void CancelFindBare(benchmark::State& state) { cancelBare(state, "find"); }
void CancelExport(benchmark::State& state) { cancelOurs(state, "export"); }
void CancelExportBare(benchmark::State& state) { cancelBare(state, "export"); }

// Each iteration is one run cancelled at the next of its points.
#define CANCEL(f) BENCHMARK(f)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(std::size(kCancelAt))
CANCEL(CancelDuplicates);
CANCEL(CancelDuplicatesBare);
CANCEL(CancelCheck);
CANCEL(CancelCheckBare);
CANCEL(CancelFind);
CANCEL(CancelFindBare);
CANCEL(CancelExport);
CANCEL(CancelExportBare);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    // A run takes a good part of a second: fewer rounds than the others.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    args.insert(args.begin() + 1, repetitions);
    int count = int(args.size());
    char** given = args.data();
    bench::initialize(count, given);
    std::printf("Catalogue folder: %s\n", bench::catalogueFolder().describe().c_str());

    // The median of three whole runs, after one that warms the caches.
    for (const LongJob& job : kJobs) {
        std::vector<double> runs;
        for (int i = 0; i < 4; ++i) {
            const Work work = job.make();
            const Clock::time_point start = Clock::now();
            work([](std::size_t, std::size_t) { return true; }, {});
            if (i > 0)
                runs.push_back(us(Clock::now() - start));
        }
        wholeUs[job.name] = bench::median(runs);
    }
    std::printf("A whole run: duplicates %.1f ms, check %.1f ms, find %.1f ms, export %.1f ms\n",
                wholeUs["duplicates"] / 1000, wholeUs["check"] / 1000, wholeUs["find"] / 1000,
                wholeUs["export"] / 1000);

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<bench::Job> jobs;
    std::printf("\n");
    for (const auto& [name, ours, bare] : {std::tuple{"duplicates", "CancelDuplicates", "CancelDuplicatesBare"},
                                           std::tuple{"check", "CancelCheck", "CancelCheckBare"},
                                           std::tuple{"find", "CancelFind", "CancelFindBare"},
                                           std::tuple{"export", "CancelExport", "CancelExportBare"}}) {
        const double floor = reporter.time(bare);
        jobs.push_back({std::string("cancel ") + name, "a bare thread stopped and joined", reporter.time(ours), floor,
                        kBudgetUs / std::max(floor, 1.0), "us"});
        const std::vector<double>& each = endedUs[name];
        std::printf("cancel %-10s to the thread ended: %8.1f us, the longest %8.1f us (at most %.0f ms); cancel() "
                    "back in %.1f us; %d of %zu runs had ended before their cancel\n",
                    name, reporter.time(ours), each.empty() ? 0.0 : *std::max_element(each.begin(), each.end()),
                    kBudgetUs / 1000, bench::median(backUs[name]), endedFirst[name], backUs[name].size());
    }
    std::printf("\n");
    const int status = bench::reportJobs({&jobs[0], &jobs[1], &jobs[2], &jobs[3]});
    benchmark::Shutdown();
    return status;
}
