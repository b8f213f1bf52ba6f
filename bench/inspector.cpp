// The glyph inspector on a 48 x 48 strip of four images (an 8-bit file of
// 192 x 48 pixels, as toolbar glyph sets hold them): opening it, from the
// call to the window painted, beside reading and decoding the file and
// drawing its cell; and a save, by a rename over the file and by a rewrite
// in place, from the save done to the new picture painted, beside a bare Qt
// program made here that watches the file with QFileSystemWatcher, reads it
// with QImage and paints it enlarged as much. Last, the resident memory
// before and after the file is rewritten 1,000 times under the open
// inspector.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/glyph_folder.h"
#include "support/memory.h"
#include "support/paint_watch.h"
#include "support/processes.h"
#include "support/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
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
// A save shows in the inspector within this many times the bare program.
constexpr double kSaveGoal = 1.5;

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

// The bare program: a window that watches the file (and its folder, which
// a rename changes), reads it again on each change and paints it enlarged.
class BareViewer : public QWidget {
public:
    BareViewer(const std::string& path, int scale) : path_(QString::fromStdString(path)), scale_(scale)
    {
        watcher_.addPath(path_);
        watcher_.addPath(QFileInfo(path_).absolutePath());
        connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &BareViewer::reload);
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &BareViewer::reload);
        reload();
    }
    const QImage& shown() const { return shown_; }
    int scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, shown_); }

private:
    void reload()
    {
        // A file renamed over the watched one is a new file to watch.
        if (!watcher_.files().contains(path_))
            watcher_.addPath(path_);
        const QImage image(path_);
        if (image.isNull())
            return;
        shown_ = image.scaled(image.size() * scale_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        resize(shown_.size());
        update();
    }

    QString path_;
    int scale_;
    QFileSystemWatcher watcher_;
    QImage shown_;
};

struct Bench {
    std::filesystem::path dir;
    std::string path;      // the inspector's file
    std::string barePath;  // the bare program's, in a folder of its own
    TInspector* inspector = nullptr;
    bench::PaintWatch* paints = nullptr;
    BareViewer* bare = nullptr;
    int variant = 0;
    // From each save to the inspector's facts shown, in microseconds.
    std::vector<double> factsShown;
};
Bench* bench_ = nullptr;

// The colour the middle of image 0 has in `variant`.
pixmoor::Rgb variantColour(int variant)
{
    return variant % 2 ? 0xF0D020 : 0x40A0F0;
}

// Waits until `widget` has been painted showing the new picture (`shows`
// true as the paint begins) and says when that paint ended: the paint is
// run there and then, so that what it draws is in the time.
class PaintedWith : public QObject {
public:
    PaintedWith(QWidget* widget, std::function<bool()> shows) : widget_(widget), shows_(std::move(shows))
    {
        widget_->installEventFilter(this);
    }
    ~PaintedWith() override { widget_->removeEventFilter(this); }

    std::optional<Clock::time_point> wait()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!done_) {
            if (Clock::now() > deadline)
                return std::nullopt;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return done_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || done_ || !shows_())
            return false;
        widget_->removeEventFilter(this);
        static_cast<QObject*>(widget_)->event(event);
        done_ = Clock::now();
        return true;
    }

private:
    QWidget* widget_;
    std::function<bool()> shows_;
    std::optional<Clock::time_point> done_;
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

enum class Save { Rename, InPlace };

// From a save of the next version to the new picture painted: by the
// inspector, or by the bare program.
void Saved(benchmark::State& state, bool inspector, Save how)
{
    TInspector* ours = bench_->inspector;
    if (inspector && !ours->isVisible()) {
        ours->inspect(bench_->path, "strip.bmp", "Auto", 1);
        ours->show();
        QCoreApplication::processEvents();
    }
    const std::string& path = inspector ? bench_->path : bench_->barePath;
    for (auto _ : state) {
        const int variant = ++bench_->variant;
        const std::vector<std::uint8_t> bytes = stripFile(variant);
        const pixmoor::Rgb want = variantColour(variant);
        std::function<bool()> shows;
        QWidget* painted = nullptr;
        if (inspector) {
            painted = ours->stripView();
            shows = [ours, want] {
                return ours->status() == TInspector::Status::Picture && ours->bitmap().at(24, 24) == want;
            };
        } else {
            // What the bare program shows is what Qt reads of the file.
            const QImage read = QImage::fromData(bytes.data(), int(bytes.size()));
            painted = bench_->bare;
            const int s = bench_->bare->scale();
            shows = [s, want = read.pixel(24, 24) & 0xFFFFFF] {
                const QImage& shown = bench_->bare->shown();
                return !shown.isNull() && (shown.pixel(24 * s, 24 * s) & 0xFFFFFF) == want;
            };
        }
        const std::string fresh = path + ".new";
        if (how == Save::Rename)
            bench::writeFile(fresh, bytes.data(), bytes.size());
        PaintedWith done(painted, shows);
        std::optional<Clock::time_point> factsAt;
        const QMetaObject::Connection facts =
            inspector ? QObject::connect(ours, &TInspector::refreshed, [&factsAt] { factsAt = Clock::now(); })
                      : QMetaObject::Connection();
        if (how == Save::Rename)
            std::filesystem::rename(fresh, path);
        else
            bench::writeFile(path, bytes.data(), bytes.size());
        // From the moment the file holds the new version: how long the disk
        // takes to write it (a rename over a file, or a file emptied and
        // written again, starts its writing back at once on ext4) is the
        // editor's, and varies from one save to the next by milliseconds.
        const auto start = Clock::now();
        const auto end = done.wait();
        if (!end) {
            state.SkipWithError("the save was not seen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*end - start).count());
        // The next save comes once the window is idle, as an editor's does:
        // what this showing left for after its pictures (the facts) runs
        // here, not in the next save's time, and is timed on its own.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (inspector && !factsAt && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (factsAt)
            bench_->factsShown.push_back(std::chrono::duration<double, std::micro>(*factsAt - start).count());
        QObject::disconnect(facts);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void InspectorRename(benchmark::State& state)
{
    Saved(state, true, Save::Rename);
}
void BareRename(benchmark::State& state)
{
    Saved(state, false, Save::Rename);
}
void InspectorInPlace(benchmark::State& state)
{
    Saved(state, true, Save::InPlace);
}
void BareInPlace(benchmark::State& state)
{
    Saved(state, false, Save::InPlace);
}

BENCHMARK(DecodeAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenInspector)->Unit(benchmark::kMicrosecond);
BENCHMARK(InspectorRename)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);
BENCHMARK(BareRename)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);
BENCHMARK(InspectorInPlace)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);
BENCHMARK(BareInPlace)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(40);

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
            before = bench::statusKiB("VmRSS");
        Showings refreshed(inspector);
        const std::vector<std::uint8_t>& version = versions[i % 2];
        bench::writeFile(bench_->path, version.data(), version.size());
        if (!refreshed.wait()) {
            std::fprintf(stderr, "bench_inspector: rewrite %d was not seen\n", i);
            return false;
        }
        QCoreApplication::processEvents();
    }
    const long after = bench::statusKiB("VmRSS");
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
    std::filesystem::create_directories(b.dir / "ours");
    std::filesystem::create_directories(b.dir / "bare");
    b.path = (b.dir / "ours" / "strip.bmp").string();
    b.barePath = (b.dir / "bare" / "strip.bmp").string();
    const std::vector<std::uint8_t> first = stripFile(0);
    bench::writeFile(b.path, first.data(), first.size());
    bench::writeFile(b.barePath, first.data(), first.size());
    TInspector inspector;
    inspector.ImageCountRule = [](const std::string&, int height, int width) { return height ? width / height : 0; };
    inspector.setButtonColors(kColors);
    bench::PaintWatch paints;
    b.inspector = &inspector;
    b.paints = &paints;
    // The bare program enlarges as much as the inspector does.
    inspector.inspect(b.path, "strip.bmp", "Auto", 1);
    inspector.show();
    paints.expect({inspector.stripView()});
    paints.wait();
    BareViewer bare(b.barePath, inspector.scale());
    bare.show();
    QCoreApplication::processEvents();
    b.bare = &bare;
    bench_ = &b;
    std::printf("Glyph: %d x %d, %d images, 8 bits, %ju bytes, enlarged %d times\n", kSide * kImages, kSide, kImages,
                std::uintmax_t(std::filesystem::file_size(b.path)), inspector.scale());

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Showing a window of widgets costs far more than one cell, so the
    // opening's goal is the wait a user would notice, as a ratio to the
    // floor: the window up within a tenth of a second.
    const double floor = reporter.time("DecodeAndDraw");
    const bench::Job open{"open", "decode and draw", reporter.time("OpenInspector"), floor,
                          kOpenBudgetUs / std::max(floor, 1.0), "us"};
    const bench::Job rename{"rename", "bare watch and repaint", reporter.time("InspectorRename"),
                            reporter.time("BareRename"), kSaveGoal, "us"};
    const bench::Job inPlace{"in place", "bare watch and repaint", reporter.time("InspectorInPlace"),
                             reporter.time("BareInPlace"), kSaveGoal, "us"};
    std::printf("\nOpening: %.1f ms (at most %.0f ms); a save to the new picture painted: %.2f ms by a rename, "
                "%.2f ms in place (the bare program: %.2f ms, %.2f ms)\n",
                open.ours / 1000, kOpenBudgetUs / 1000, rename.ours / 1000, inPlace.ours / 1000, rename.bare / 1000,
                inPlace.bare / 1000);
    if (!b.factsShown.empty())
        std::printf("A save to its facts shown after the pictures (what it changed, the contrast): %.2f ms, the "
                    "median of %zu\n",
                    bench::median(b.factsShown) / 1000, b.factsShown.size());
    const bool rewritten = rewrites();
    const int status = bench::reportJobs({&open, &rename, &inPlace});
    benchmark::Shutdown();
    inspector.hide();
    bare.hide();
    std::filesystem::remove_all(b.dir);
    return rewritten ? status : 1;
}
