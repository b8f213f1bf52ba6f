// Open on a glyph when the desktop's first choice for bitmaps is this
// program, so that the rule files are read here: with a mimeapps.list and
// a mimeinfo.cache as long as the read cap lets through (250,000 ids that
// name nothing, then the one program that is there), beside the least a
// program must do for the same answer: read those files and pick out
// their ids, once each. Beside it, Open with rule files as a desktop has
// them (150 programs, a cache of 300 kinds).
#include <benchmark/benchmark.h>

#include "support/floors.h"
#include "support/runner.h"

#include <QCoreApplication>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/files/desktop_apps.h"
#include "ui/files/desktop_opener.h"

namespace {

constexpr const char* kOwnEntry = "org.pixmoor.Pixmoor.desktop";

void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A desktop's rule files in a folder of their own, which the XDG
// variables point at while a job runs.
class Desktop {
public:
    explicit Desktop(bool longLists) : root_(std::filesystem::temp_directory_path() / "pixmoor-bench-XXXXXX")
    {
        std::string pattern = root_.native();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        root_ = pattern;
        const std::string apps = root_.native() + "/data/applications/";
        std::filesystem::create_directories(root_ / "config");
        std::filesystem::create_directories(apps);
        std::filesystem::create_symlink("/usr/share/mime", root_ / "data/mime");
        writeFile(apps + kOwnEntry, "[Desktop Entry]\nName=Pixmoor\nExec=pixmoor %F\nMimeType=image/bmp;\n");
        writeFile(apps + "viewer.desktop", "[Desktop Entry]\nName=Viewer\nExec=viewer %f\nMimeType=image/bmp;\n");
        std::string bitmaps = std::string("image/bmp=") + kOwnEntry + ";";
        std::string others;
        std::string cache = "[MIME Cache]\n";
        if (longLists) {
            std::string ids;
            for (int i = 0; i < 250000; ++i)
                ids += "n" + std::to_string(100000 + i) + ".desktop;";
            bitmaps += ids;
            cache += "image/bmp=" + ids + "viewer.desktop;\n";
        } else {
            // 150 programs, each for a few of 300 kinds, some in a vendor's
            // folder; the user's choices for 20 kinds.
            for (int i = 0; i < 150; ++i)
                writeFile(apps + (i % 10 == 0 ? "vendor/app" : "app") + std::to_string(i) + ".desktop",
                          "[Desktop Entry]\nName=App " + std::to_string(i) + "\nExec=app" + std::to_string(i) +
                              " %U\nMimeType=image/x-" + std::to_string(i) + ";\n");
            for (int kind = 0; kind < 300; ++kind) {
                cache += "image/x-" + std::to_string(kind) + "=";
                for (int k = 0; k < 3; ++k)
                    cache += "app" + std::to_string((kind * 7 + k * 31) % 150) + ".desktop;";
                cache += "\n";
            }
            cache += "image/bmp=viewer.desktop;app3.desktop;vendor-app10.desktop;\n";
            for (int kind = 0; kind < 20; ++kind)
                others += "image/x-" + std::to_string(kind) + "=app" + std::to_string(kind * 7 % 150) + ".desktop\n";
        }
        writeFile(root_.native() + "/config/mimeapps.list",
                  "[Default Applications]\n" + others + bitmaps + "viewer.desktop\n");
        writeFile(apps + "mimeinfo.cache", cache);
        glyph_ = root_.native() + "/glyph.bmp";
        writeFile(glyph_, "BM");
    }
    ~Desktop()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void enter() const
    {
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root_ / "data").c_str(), 1);
        unsetenv("XDG_CURRENT_DESKTOP");
    }

    const std::string& glyph() const { return glyph_; }

private:
    std::filesystem::path root_;
    std::string glyph_;
};

const Desktop& longDesktop()
{
    static const Desktop desktop(true);
    return desktop;
}

const Desktop& typicalDesktop()
{
    static const Desktop desktop(false);
    return desktop;
}

std::vector<std::string> started;

void open(const Desktop& desktop)
{
    desktop.enter();
    started.clear();
    const std::string problem = pixmoor::ui::openInDesktop(desktop.glyph(), kOwnEntry);
    benchmark::DoNotOptimize(problem.data());
}

// The rule files read whole and their ids picked out once each: the ids
// of a line run from its '=' between ';'s, kept as views of the bytes.
void BareRead(benchmark::State& state)
{
    longDesktop().enter();
    const pixmoor::desktop::Places places = pixmoor::desktop::places([](const char* name) { return getenv(name); });
    std::vector<std::string> files = places.mimeappsLists;
    for (const std::string& dir : places.applicationDirs)
        files.push_back(dir + "mimeinfo.cache");
    // As much as Open reads of a file, and one byte more.
    std::vector<std::vector<std::uint8_t>> buffers(files.size(), std::vector<std::uint8_t>((4 << 20) + 1));
    for (auto _ : state) {
        std::unordered_set<std::string_view> ids;
        for (std::size_t f = 0; f < files.size(); ++f) {
            if (!std::filesystem::exists(files[f]))
                continue;
            const std::size_t size = bench::readWhole(files[f], buffers[f]);
            const std::string_view text(reinterpret_cast<const char*>(buffers[f].data()), size);
            std::size_t start = std::string_view::npos;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char c = text[i];
                if (c == '=' && start == std::string_view::npos) {
                    start = i + 1;
                } else if ((c == ';' || c == '\n') && start != std::string_view::npos) {
                    if (i > start)
                        ids.insert(text.substr(start, i - start));
                    start = c == ';' ? i + 1 : std::string_view::npos;
                }
            }
        }
        benchmark::DoNotOptimize(ids.size());
    }
}

void OpenLongLists(benchmark::State& state)
{
    for (auto _ : state)
        open(longDesktop());
}

void OpenTypical(benchmark::State& state)
{
    for (auto _ : state)
        open(typicalDesktop());
}

BENCHMARK(BareRead)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLongLists)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTypical)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    QCoreApplication qt(argc, argv);
    pixmoor::ui::startProgram = [](const std::vector<std::string>& arguments) {
        started = arguments;
        return true;
    };
    // Each desktop must choose the one program that is there: a choice
    // that went elsewhere would be timed on another road.
    for (const Desktop* desktop : {&longDesktop(), &typicalDesktop()}) {
        open(*desktop);
        if (started != std::vector<std::string>{"viewer", desktop->glyph()}) {
            std::fprintf(stderr, "bench_desktop_open: Open did not start the viewer\n");
            return 1;
        }
    }
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Job job{"open, long lists", "reading the lists' ids", reporter.time("OpenLongLists"),
                         reporter.time("BareRead"), 2.5};
    std::printf("\n(beside it, Open with a desktop's usual rule files: %.3f ms)\n", reporter.time("OpenTypical"));
    const int status = bench::reportJobs({&job});
    benchmark::Shutdown();
    return status;
}
