// The inspector's Compare window on a 48 x 48 strip of four images (a 24-bit
// file of 192 x 48 pixels) that a save changed a few pixels of: opening it,
// from the call to its pictures painted, beside the least the machine must
// do for the same result (compare the two versions, make the changes'
// picture and paint both versions enlarged as the window shows them). Last,
// the resident memory before and after 1,000 saves under the open inspector,
// each a new picture, of which it keeps the last 50, beside the bytes those
// 50 pictures hold.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/glyph_folder.h"
#include "support/memory.h"
#include "support/runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/inspector/Inspector.h"
#include "app/inspector/InspectorCompare.h"
#include "app/inspector/InspectorViews.h"
#include "core/images/bitmap_file_loader.h"
#include "core/images/glyph_changes.h"
#include "core/images/glyph_strip.h"
#include "support/bmp_writer.h"

namespace {

constexpr int kSide = 48;
constexpr int kImages = 4;
constexpr int kSaves = 1000;
constexpr double kOpenBudgetUs = 100000;
// The resident memory a save may leave beyond the versions' own bytes.
constexpr double kMemoryGoal = 3.0;
constexpr std::size_t kPixelBytes = 54;  // where a 24-bit file's pixels start

// Four images of a folder glyph: a disc with a shadow and a light, the
// second one grey, the third one a pixel further down and right.
std::vector<std::uint8_t> stripFile()
{
    bmp::Picture p;
    p.width = kSide * kImages;
    p.height = kSide;
    p.palette = {0xFF00FF, 0x101010, 0x3070D0, 0x90C0F0, 0xA0A0A0, 0xD8D8D8, 0xFFFFFF};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const int image = x / kSide, shift = image == 2 ? 1 : 0;
            const int dx = x % kSide - 24 - shift, dy = y - 24 - shift;
            const int r2 = dx * dx + dy * dy;
            std::uint8_t c = 0;
            if (r2 < 400)
                c = image == 1 ? 4 : 2;
            if (r2 < 400 && dx + dy > 12)
                c = 1;
            if (r2 < 60 && dx < 0 && dy < 0)
                c = image == 1 ? 5 : 3;
            if (dx == -8 && dy == -8)
                c = 6;
            p.index.push_back(c);
        }
    return bmp::encode(p, bmp::Format::Bits24).bytes;
}

// The file with save `n`'s changes: three pixels of image 0 in a colour of
// that save's own.
std::vector<std::uint8_t> saved(const std::vector<std::uint8_t>& file, int n)
{
    std::vector<std::uint8_t> out = file;
    for (int k = 0; k < 3; ++k) {
        const std::size_t pixel = std::size_t((n * 7 + k * 131) % (kSide * kSide));
        const std::size_t at = kPixelBytes + (pixel / kSide) * kSide * kImages * 3 + (pixel % kSide) * 3;
        out[at] = std::uint8_t(n);
        out[at + 1] = std::uint8_t(n >> 8);
        out[at + 2] = std::uint8_t(0x80 | k);
    }
    return out;
}

// Runs the event loop until `done` holds; false after 20 seconds.
template <class Done>
bool loopUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Whether a widget was painted since `seen` was last cleared.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget* widget) { widget->installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

// Writes `bytes` over the inspected file and waits until the inspector has
// shown it.
bool save(TInspector& inspector, const std::vector<std::uint8_t>& bytes)
{
    int shown = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&inspector, &TInspector::refreshed, [&shown] { ++shown; });
    bench::writeFile(inspector.path(), bytes.data(), bytes.size());
    const bool seen = loopUntil([&] { return shown > 0; });
    QObject::disconnect(counting);
    return seen;
}

struct Bench {
    TInspector* inspector = nullptr;
    pixmoor::Bitmap before, after;
};
Bench* bench_ = nullptr;

// What the window shows, made and painted without it: the changes, their
// picture, and the two versions enlarged side by side.
void CompareAndPaint(benchmark::State& state)
{
    TInspectorCompare* compare = bench_->inspector->compareWindow();
    const int scale = compare->view()->scale();
    QImage shown(compare->view()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const pixmoor::GlyphChanges changes = pixmoor::compareGlyphs(bench_->after, bench_->before, kImages);
        const QImage marked = pictureImage(pixmoor::enlarged(pixmoor::changesPicture(bench_->after, changes), scale));
        const QImage now = pictureImage(pixmoor::enlarged(pixmoor::opaquePicture(bench_->after), scale));
        const QImage then = pictureImage(pixmoor::enlarged(pixmoor::opaquePicture(bench_->before), scale));
        QPainter painter(&shown);
        painter.drawImage(0, 0, now);
        painter.drawImage(now.width() + 24, 0, then);
        painter.end();
        benchmark::DoNotOptimize(marked.constBits());
        benchmark::DoNotOptimize(shown.constBits());
    }
}

// From the call to the Compare window on the screen with its pictures
// painted.
void OpenCompare(benchmark::State& state)
{
    TInspectorCompare* compare = bench_->inspector->compareWindow();
    PaintSeen painted(compare->view());
    for (auto _ : state) {
        painted.seen = false;
        bench_->inspector->openCompare();
        if (!loopUntil([&] { return painted.seen; })) {
            state.SkipWithError("the Compare window was never painted");
            return;
        }
        state.PauseTiming();
        compare->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(CompareAndPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenCompare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    bench::initialize(argc, argv);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pixmoor-compare-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "strip.bmp").string();
    const std::vector<std::uint8_t> original = stripFile();
    bench::writeFile(path, original.data(), original.size());

    TInspector inspector;
    inspector.ImageCountRule = [](const std::string&, int height, int width) { return height ? width / height : 0; };
    inspector.setButtonColors({0xC0C0C0, 0xFFFFFF, 0x808080});
    inspector.inspect(path, "strip.bmp", "Auto", 1);
    inspector.show();
    Bench b{&inspector, pixmoor::loadBitmapFile(path), {}};
    bench_ = &b;
    int status = 1;
    if (save(inspector, saved(original, 1))) {
        b.after = inspector.bitmap();
        std::printf("Glyph: %d x %d, %d images, 24 bits, %ju bytes; the save: %s\n", kSide * kImages, kSide, kImages,
                    std::uintmax_t(std::filesystem::file_size(path)),
                    inspector.history().lastSave(path).value_or("not seen").c_str());
        inspector.openCompare();
        inspector.compareWindow()->hide();

        bench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        const double floor = reporter.time("CompareAndPaint");
        const bench::Job open{"compare", "compare and paint", reporter.time("OpenCompare"), floor,
                              kOpenBudgetUs / std::max(floor, 1.0), "us"};
        std::printf("\nOpening Compare: %.1f ms (at most %.0f ms)\n", open.ours / 1000, kOpenBudgetUs / 1000);

        // One round first, so that what is made once is in both figures.
        long before = 0;
        bool seen = true;
        for (int i = 0; i <= kSaves && seen; ++i) {
            if (i == 1)
                before = bench::statusKiB("VmRSS");
            seen = save(inspector, saved(original, 2 + i));
        }
        const long after = bench::statusKiB("VmRSS");
        const pixmoor::VersionHistory& history = inspector.history();
        const double keptKiB = double(history.bytes()) / 1024;
        std::printf("Resident memory: %ld KiB before, %ld KiB after %d saves (%+ld KiB); %zu versions kept, "
                    "%.0f KiB\n",
                    before, after, kSaves, after - before, history.count(), keptKiB);
        const bench::Job memory{"memory", "the versions kept", double(std::max(after - before, 1L)), keptKiB,
                                kMemoryGoal, "KiB"};
        status = seen ? bench::reportJobs({&open, &memory}) : 1;
        if (!seen)
            std::fprintf(stderr, "bench_inspector_compare: a save was not seen\n");
    } else {
        std::fprintf(stderr, "bench_inspector_compare: the first save was not seen\n");
    }
    benchmark::Shutdown();
    inspector.hide();
    std::filesystem::remove_all(dir);
    return status;
}
