// Start-up and page flipping of the whole program, each beside the least a
// bare Qt program does for the same result: start-up from creating the
// application object to the main window shown with page 1 of 90 real glyphs
// painted, beside a bare window with 90 flat toggle buttons shown and painted
// the same way; and the next-page command, painted, beside only reading the
// bytes of the 90 files it shows. A process can make one QApplication and has
// one peak memory figure, so every scenario runs in a child process of its
// own: the child sends its times through a pipe and the parent takes the
// child's peak resident size from wait4.
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "core/catalogue.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace {

using Clock = std::chrono::steady_clock;

// The largest real glyph folder: 722 files, so eight full pages.
const std::string kGlyphFolder = std::string(PIXMOOR_TESTDATA) + "/glyphs/jvcl/jvcl/images/";

constexpr int kStartups = 11;      // processes per start-up scenario
constexpr int kFlipRounds = 5;     // processes per flip scenario, each page 1 to 2, ..., 7 to 8
constexpr int kFullPages = 8;
constexpr int kChildSeconds = 120; // a child that hangs is killed, not waited for
constexpr auto kPaintTimeout = std::chrono::seconds(20);

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until every watched widget has received a paint
// event, which is when the cells are really drawn, not merely scheduled.
class PaintWatch : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    template <class Widgets>
    void expect(const Widgets& widgets)
    {
        pending_.clear();
        for (QWidget* widget : widgets)
            pending_.insert(widget);
    }

    void wait()
    {
        const auto deadline = Clock::now() + kPaintTimeout;
        while (!pending_.empty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (Clock::now() > deadline)
                throw std::runtime_error(std::to_string(pending_.size()) + " cells were never painted");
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

// Qt keeps a reference to the argument count for the application's life.
int qtArgc = 1;
char qtProgramName[] = "bench_startup";
char* qtArgv[] = {qtProgramName, nullptr};

// A handler error would open a modal box and stall the child; it is kept
// and turned into the child's failure instead.
std::string boxText;

void failOnBoxes()
{
    setMessageBoxSeam([](TMsgDlgType, const std::string&, const std::string& text) {
        boxText = text;
        return TMsgDlgBtn::mbOK;
    });
}

void throwIfBoxShown()
{
    if (!boxText.empty())
        throw std::runtime_error("the program showed an error: " + boxText);
}

// --- the scenarios; each runs in its own child and returns its times in ms

// With a caption, the bare window also shows one line of text in the
// program's face, and so pays, as the program does, for starting Qt's font
// system, which a window without text never starts.
std::vector<double> bareStartup(bool withCaption)
{
    const Clock::time_point start = Clock::now();
    QApplication qt(qtArgc, qtArgv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(553, 284);
    if (withCaption) {
        QFont face(QStringLiteral("Sans Serif"));
        face.setStyleHint(QFont::SansSerif);
        face.setPixelSize(11);
        window.setFont(face);
        auto* caption = new QLabel(QStringLiteral("# Glyphs"), &window);
        caption->move(200, 240);
        caption->adjustSize();
    }
    std::vector<QWidget*> cells;
    for (int i = 0; i < kGlyphsPerPage; ++i) {
        // Where the main window's cells stand, inside its panel.
        auto* button = new QToolButton(&window);
        button->setGeometry(i % kGridColumns * 35 + 16, i / kGridColumns * 35 + 15, 34, 34);
        button->setCheckable(true);
        button->setAutoRaise(true);
        cells.push_back(button);
    }
    PaintWatch watch;
    watch.expect(cells);
    window.show();
    watch.wait();
    return {millisecondsSince(start)};
}

// The program's entry point up to its message loop, then the loop until
// page 1 is on the screen; returns the milliseconds since start.
double startProgram(Clock::time_point start, TApplication& application)
{
    QApplication::setWindowIcon(ProgramIcon());
    application.Initialize();
    application.setTitle("Pixmoor!");
    application.CreateForm(maindlg);
    application.CreateForm(opendlg);
    application.CreateForm(aboutdlg);
    PaintWatch watch;
    watch.expect(maindlg->GlyphButtons);
    // What Run does before it enters the loop: the show handler reads the
    // catalogue and shows page 1.
    application.MainForm()->show();
    watch.wait();
    const double elapsed = millisecondsSince(start);

    throwIfBoxShown();
    if (CurrentDir != kGlyphFolder)
        throw std::runtime_error("the settings file was not read; the folder is \"" + CurrentDir + "\"");
    for (const TSpeedButton* cell : maindlg->GlyphButtons)
        if (cell->isHidden() || cell->glyph().width <= 0)
            throw std::runtime_error("page 1 is not a full page of glyphs");
    return elapsed;
}

std::vector<double> programStartup(const std::string& executable)
{
    ExecutableFileName = [executable] { return executable; };
    failOnBoxes();
    const Clock::time_point start = Clock::now();
    QApplication qt(qtArgc, qtArgv);
    TApplication application;
    return {startProgram(start, application)};
}

std::vector<double> pageFlips(const std::string& executable)
{
    ExecutableFileName = [executable] { return executable; };
    failOnBoxes();
    QApplication qt(qtArgc, qtArgv);
    TApplication application;
    startProgram(Clock::now(), application);

    std::vector<double> times;
    PaintWatch watch;
    for (int page = 2; page <= kFullPages; ++page) {
        // Whatever is still queued belongs to the previous step.
        QCoreApplication::processEvents();
        watch.expect(maindlg->GlyphButtons);
        const Clock::time_point start = Clock::now();
        emit maindlg->SpeedButton3->clicked();
        watch.wait();
        times.push_back(millisecondsSince(start));
        throwIfBoxShown();
        if (maindlg->CurrentPage != page)
            throw std::runtime_error("the next-page command did not go to page " + std::to_string(page));
    }
    return times;
}

std::vector<std::vector<std::string>> fullPages()
{
    const auto entries = pixmoor::readCatalogue(kGlyphFolder);
    if (entries.size() < std::size_t(kFullPages * kGlyphsPerPage))
        throw std::runtime_error("test data missing: fewer than " +
                                 std::to_string(kFullPages * kGlyphsPerPage) + " glyphs in " + kGlyphFolder);
    std::vector<std::vector<std::string>> pages(kFullPages);
    for (std::size_t k = 0; k < std::size_t(kFullPages * kGlyphsPerPage); ++k)
        pages[k / kGlyphsPerPage].push_back(kGlyphFolder + entries[k].diskName);
    return pages;
}

// The same pages in the same order as pageFlips shows them.
std::vector<double> bareReads()
{
    const auto pages = fullPages();
    std::vector<double> times;
    for (int page = 2; page <= kFullPages; ++page) {
        const Clock::time_point start = Clock::now();
        for (const std::string& path : pages[std::size_t(page - 1)])
            bench::readWholeFile(path);
        times.push_back(millisecondsSince(start));
    }
    return times;
}

// --- the parent

struct Outcome {
    std::vector<double> times;  // ms
    long peakKiB = 0;
};

// Runs scenario in a child process and collects its times and peak memory.
Outcome inChild(const std::function<std::vector<double>()>& scenario)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(kChildSeconds);
        int status = 1;
        try {
            const std::vector<double> times = scenario();
            const char* data = reinterpret_cast<const char*>(times.data());
            std::size_t left = times.size() * sizeof(double);
            while (left > 0) {
                const ssize_t n = ::write(fds[1], data, left);
                if (n <= 0)
                    break;
                data += n;
                left -= std::size_t(n);
            }
            status = left == 0 ? 0 : 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child failed: %s\n", error.what());
        }
        // No exit handlers or stdio buffers of the parent's run twice.
        ::_exit(status);
    }
    ::close(fds[1]);
    std::vector<char> received;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            received.insert(received.end(), buffer, buffer + n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        throw std::runtime_error("wait4 failed");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() % sizeof(double) != 0)
        throw std::runtime_error(WIFSIGNALED(status) ? "child killed by signal " + std::to_string(WTERMSIG(status))
                                                      : std::string("child failed"));
    Outcome outcome;
    outcome.times.resize(received.size() / sizeof(double));
    std::copy(received.begin(), received.end(), reinterpret_cast<char*>(outcome.times.data()));
    outcome.peakKiB = usage.ru_maxrss;  // KiB on Linux
    return outcome;
}

struct Row {
    const char* name;
    std::vector<double> times;
    long peakKiB = 0;  // the largest over the row's children

    void add(const Outcome& outcome)
    {
        times.insert(times.end(), outcome.times.begin(), outcome.times.end());
        peakKiB = std::max(peakKiB, outcome.peakKiB);
    }
    double median() const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    void print() const
    {
        const auto [low, high] = std::minmax_element(times.begin(), times.end());
        std::printf("%-40s %5zu %10.3f %10.3f %10.3f %10.1f\n", name, times.size(), median(), *low, *high,
                    double(peakKiB) / 1024);
    }
};

// A goal of 0 marks a ratio printed for scale only.
void printRatio(const char* what, const Row& ours, const Row& bare, double goal)
{
    const double ratio = ours.median() / bare.median();
    if (goal > 0)
        std::printf("%-40s %6.2f  (goal: within %.1f)  %s\n", what, ratio, goal, ratio <= goal ? "met" : "MISSED");
    else
        std::printf("%-40s %6.2f  (for scale)\n", what, ratio);
}

// The settings file the program finds beside its executable, naming the
// glyph folder as the current one, so page 1 shows real glyphs.
std::string writeSettings(const std::filesystem::path& dir)
{
    std::ofstream(dir / "Pixmoor.Ini", std::ios::binary)
        << "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n"
        << "[Preferences]\nNumGlyphs=0\nCurrentDir=" << kGlyphFolder << "\n"
        << "[Saved Dirs]\nDirCount=0\n";
    return (dir / "Pixmoor").string();
}

int run()
{
    // Every page the children read is in the page cache before any is timed,
    // so neither side pays for the disk.
    for (const auto& page : fullPages())
        for (const std::string& path : page)
            bench::readWholeFile(path);

    std::string folder = (std::filesystem::temp_directory_path() / "pixmoor-startup-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a temporary folder");
    const std::string executable = writeSettings(folder);
    // Qt warns once per child without one; the private folder serves.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));

    Row bare{"bare window, 90 buttons, painted", {}};
    Row captioned{"  the same with one text label", {}};
    Row program{"Pixmoor start-up, page 1 painted", {}};
    Row flip{"page flip (next page), painted", {}};
    Row reads{"bare reads of its 90 files", {}};
    Row baseline{"fork of this bench, no work", {}};
    try {
        baseline.add(inChild([] { return std::vector<double>{0.0}; }));
        // Alternated, so that load from elsewhere on the machine falls on
        // every scenario alike.
        for (int i = 0; i < kStartups; ++i) {
            bare.add(inChild([] { return bareStartup(false); }));
            captioned.add(inChild([] { return bareStartup(true); }));
            program.add(inChild([&executable] { return programStartup(executable); }));
        }
        for (int i = 0; i < kFlipRounds; ++i) {
            flip.add(inChild([&executable] { return pageFlips(executable); }));
            reads.add(inChild(bareReads));
        }
    } catch (...) {
        std::filesystem::remove_all(folder);
        throw;
    }
    std::filesystem::remove_all(folder);

    std::printf("%-40s %5s %10s %10s %10s %10s\n", "scenario", "runs", "median ms", "min ms", "max ms", "peak MiB");
    bare.print();
    captioned.print();
    program.print();
    flip.print();
    reads.print();
    baseline.print();
    std::printf("\n");
    printRatio("start-up / bare window", program, bare, 1.2);
    printRatio("  start-up / bare window with text label", program, captioned, 0);
    printRatio("page flip / bare reads of its 90 files", flip, reads, 3.0);
    std::printf("(peak MiB is the child's peak resident size from wait4, the largest over its runs;\n"
                " every child starts from the fork's figure in the last row)\n");
    return 0;
}

}  // namespace

int main()
{
    // The windows are real widgets; no screen is needed to paint them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
}
