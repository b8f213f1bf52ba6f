// The glyph inspector on a 48 x 48 strip of four images (an 8-bit file of
// 192 x 48 pixels, as toolbar glyph sets hold them): opening it, from the
// call to the window painted; and a file's replacement by a rename, from
// the rename to the new picture painted. Both beside the least the machine
// must do to show the same glyph: read and decode the file and draw its
// cell. Last, the resident memory before and after the file is rewritten
// 1,000 times under the open inspector.
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorViews.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_drawing.h"
#include "support/bmp_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 48;
constexpr int kImages = 4;
constexpr int kRewrites = 1000;
constexpr double kOpenBudgetUs = 100000;
constexpr double kRenameBudgetUs = 250000;

// Four looks of one round button picture: a ring with a light, in the
// ground colour's frame, each image a little different, as a set of up,
// disabled, pressed and selected images is.
bmp::Picture strip(int variant)
{
    bmp::Picture p;
    p.width = kSide * kImages;
    p.height = kSide;
    p.palette = {0xFF00FF, 0x000000, 0x808080, 0xFFFFFF, 0x2060C0, 0x40A0F0, 0xC0C0C0, 0xF0D020};
    p.index.resize(std::size_t(p.width) * std::size_t(p.height));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int image = x / kSide;
            const double dx = x % kSide - 23.5 - (image == 2 ? 1 : 0), dy = y - 23.5 - (image == 2 ? 1 : 0);
            const double r = std::sqrt(dx * dx + dy * dy);
            std::uint8_t c = 0;
            if (r < 20)
                c = image == 1 ? 6 : 4;
            if (r < 14)
                c = image == 1 ? 3 : (variant % 2 ? 7 : 5);
            if (r >= 19 && r < 21)
                c = image == 1 ? 2 : 1;
            if (std::abs(dx + 6) < 3 && std::abs(dy + 6) < 3)
                c = 3;
            p.index[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = c;
        }
    return p;
}

std::vector<std::uint8_t> stripFile(int variant)
{
    return bmp::encode(strip(variant), bmp::Format::Bits8).bytes;
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Counts the paints of the inspector's two pictures.
class Paints : public QObject {
public:
    explicit Paints(const std::vector<QWidget*>& widgets)
    {
        for (QWidget* w : widgets)
            w->installEventFilter(this);
    }
    void expect(const std::vector<QWidget*>& widgets) { pending_ = {widgets.begin(), widgets.end()}; }
    // Runs the event loop until each expected widget has been painted.
    void wait()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!pending_.empty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Clock::now() > deadline)
                throw std::runtime_error("the inspector was never painted");
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            pending_.erase(watched);
        return false;
    }

private:
    std::set<QObject*> pending_;
};

struct Bench {
    std::filesystem::path dir;
    std::string path;
    TInspector* inspector = nullptr;
    Paints* paints = nullptr;
    int variant = 0;
};
Bench* bench_ = nullptr;

// Counts the inspector's showings of its file and waits for the next one.
class Showings {
public:
    explicit Showings(TInspector* inspector)
        : connection_(QObject::connect(inspector, &TInspector::refreshed, [this] { ++count_; }))
    {
    }
    ~Showings() { QObject::disconnect(connection_); }
    bool wait()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (count_ == 0) {
            if (Clock::now() > deadline)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

private:
    int count_ = 0;
    QMetaObject::Connection connection_;
};

const pixmoor::ButtonColors kColors{0xC0C0C0, 0xFFFFFF, 0x808080};

// What the grid does to show the glyph in a cell.
void DecodeAndDraw(benchmark::State& state)
{
    for (auto _ : state) {
        const pixmoor::Bitmap glyph = pixmoor::loadBitmapFile(bench_->path);
        const pixmoor::CellPicture cell =
            pixmoor::drawButtonCell(glyph, kImages, pixmoor::ButtonLook::Up, false, 34, 34, kColors);
        benchmark::DoNotOptimize(cell.pixels.data());
    }
}

// From the call to the inspector on the screen with its pictures painted.
void OpenInspector(benchmark::State& state)
{
    TInspector* inspector = bench_->inspector;
    for (auto _ : state) {
        bench_->paints->expect({inspector->stripView(), inspector->looksView()});
        inspector->inspect(bench_->path, "strip.bmp", "Auto", 1);
        inspector->show();
        bench_->paints->wait();
        state.PauseTiming();
        inspector->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// From the rename of a new version over the file to its picture painted.
void RenameToPainted(benchmark::State& state)
{
    TInspector* inspector = bench_->inspector;
    inspector->inspect(bench_->path, "strip.bmp", "Auto", 1);
    inspector->show();
    QCoreApplication::processEvents();
    const std::string fresh = (bench_->dir / ".strip.bmp.new").string();
    for (auto _ : state) {
        write(fresh, stripFile(++bench_->variant));
        Showings refreshed(inspector);
        bench_->paints->expect({inspector->stripView()});
        const auto start = Clock::now();
        std::filesystem::rename(fresh, bench_->path);
        if (!refreshed.wait()) {
            state.SkipWithError("the rename was not seen");
            return;
        }
        bench_->paints->wait();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

BENCHMARK(DecodeAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenInspector)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenameToPainted)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Rewrites the file in place kRewrites times, each time until the
// inspector has shown it; the resident size before and after.
bool rewrites()
{
    TInspector* inspector = bench_->inspector;
    inspector->inspect(bench_->path, "strip.bmp", "Auto", 1);
    inspector->show();
    QCoreApplication::processEvents();
    const std::vector<std::uint8_t> versions[2] = {stripFile(0), stripFile(1)};
    // One round first, so that what is made once (caches, the watcher's
    // buffers) is in both figures.
    long before = 0;
    for (int i = 0; i <= kRewrites; ++i) {
        if (i == 1)
            before = residentKiB();
        Showings refreshed(inspector);
        write(bench_->path, versions[i % 2]);
        if (!refreshed.wait()) {
            std::fprintf(stderr, "bench_inspector: rewrite %d was not seen\n", i);
            return false;
        }
        QCoreApplication::processEvents();
    }
    const long after = residentKiB();
    std::printf("Resident memory: %ld KiB before, %ld KiB after %d rewrites of the file (%+ld KiB)\n", before,
                after, kRewrites, after - before);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    bench::initialize(argc, argv);

    Bench b;
    b.dir = std::filesystem::temp_directory_path() / ("pixmoor-inspector-" + std::to_string(::getpid()));
    std::filesystem::create_directories(b.dir);
    b.path = (b.dir / "strip.bmp").string();
    write(b.path, stripFile(0));
    TInspector inspector;
    inspector.ImageCountRule = [](const std::string&, int height, int width) { return height ? width / height : 0; };
    inspector.setButtonColors(kColors);
    Paints paints({inspector.stripView(), inspector.looksView()});
    b.inspector = &inspector;
    b.paints = &paints;
    bench_ = &b;
    std::printf("Glyph: %d x %d, %d images, 8 bits, %ju bytes\n", kSide * kImages, kSide, kImages,
                std::uintmax_t(std::filesystem::file_size(b.path)));

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Showing a window of widgets costs far more than one cell, so the
    // goals are the waits a user would notice, as ratios to the floor: the
    // window up within a tenth of a second, a saved file shown within a
    // quarter of one.
    const double floor = reporter.time("DecodeAndDraw");
    const bench::Job open{"open", "decode and draw", reporter.time("OpenInspector"), floor,
                          kOpenBudgetUs / std::max(floor, 1.0), "us"};
    const bench::Job rename{"rename", "decode and draw", reporter.time("RenameToPainted"), floor,
                            kRenameBudgetUs / std::max(floor, 1.0), "us"};
    std::printf("\nOpening: %.1f ms (at most %.0f ms); rename to painted: %.1f ms (at most %.0f ms)\n",
                open.ours / 1000, kOpenBudgetUs / 1000, rename.ours / 1000, kRenameBudgetUs / 1000);
    const bool rewritten = rewrites();
    const int status = bench::reportJobs({&open, &rename});
    benchmark::Shutdown();
    inspector.hide();
    std::filesystem::remove_all(b.dir);
    return rewritten ? status : 1;
}
