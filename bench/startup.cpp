// Start-up and page flipping of the whole program, each beside the least a
// bare Qt program does for the same result.
//
// Start-up runs from the top of main to the main window shown with page 1
// of the benchmarks' page folder painted. Its floor is a bare window with
// the same widgets and texts (90 flat toggle buttons, the "# Glyphs" label,
// the selector showing "Auto", the nine 32 x 32 command images, the same
// caption and face), shown and painted once. A page flip is the next-page
// or previous-page command with its 90 cells painted, in the catalogue
// folder of 10,000 glyphs, as a user pages through it (forward through
// eight pages and back, twice), beside the bare reads of the 90 files it
// shows, made in the same process next to each flip.
//
// Every start-up runs in a fresh process of its own (this program started
// again with --scenario), which sends back its times and its own peak
// resident size (VmHWM, which a process started afresh does not inherit).
// Scenarios are alternated, so that load from elsewhere on the machine
// falls on every one alike.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "support/paint_watch.h"
#include "support/floors.h"
#include "support/glyph_folder.h"
#include "support/processes.h"
#include "support/runner.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/startup/StartUp.h"
#include "app/main_window/Unit1.h"
#include "app/folder_chooser/Unit2.h"
#include "core/files/catalogue.h"
#include "ui/forms/application.h"
#include "ui/forms/message_box.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartups = 21;       // processes per start-up scenario
constexpr int kFlipRounds = 6;      // processes that flip (see flipOrder)
constexpr int kFullPages = 8;
constexpr int kSweeps = 2;          // forward and back through the pages, per process
constexpr int kChildSeconds = 120;  // a child that hangs is killed, not waited for
constexpr int kResultFd = 3;        // where a scenario writes its figures

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Qt keeps a reference to the argument count for the application's life.
int qtArgc = 1;
char qtProgramName[] = "bench_startup";
char* qtArgv[] = {qtProgramName, nullptr};

// The places of the nine command buttons in the main window.
constexpr int kCommandLefts[] = {8, 48, 88, 128, 280, 352, 392, 469, 509};

// The window's caption as the program shows it for folder.
QString caption(const std::string& folder)
{
    return QString::fromUtf8("Pixmoor!   [" + folder + "]");
}

// --- the scenarios; each runs in a fresh process and returns its times in ms

std::vector<double> bareWindow(Clock::time_point start, const std::string& folder)
{
    QApplication qt(qtArgc, qtArgv);
    QWidget window;
    window.setWindowTitle(caption(folder));
    window.setFixedSize(553, 284);
    QFont face(QStringLiteral("Sans Serif"));
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    window.setFont(face);

    std::vector<QWidget*> painted;
    for (int i = 0; i < kGlyphsPerPage; ++i) {
        // Where the main window's cells stand, inside its panel.
        auto* button = new QToolButton(&window);
        button->setGeometry(i % kGridColumns * 35 + 16, i / kGridColumns * 35 + 15, 34, 34);
        button->setCheckable(true);
        button->setAutoRaise(true);
        painted.push_back(button);
    }
    auto* label = new QLabel(QStringLiteral("# Glyphs"), &window);
    label->move(200, 240);
    label->adjustSize();
    painted.push_back(label);
    auto* selector = new QComboBox(&window);
    selector->setGeometry(200, 254, 49, 21);
    selector->addItems({QStringLiteral("Auto"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    selector->setCurrentIndex(0);
    painted.push_back(selector);
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 128));
    const QPixmap pixmap = QPixmap::fromImage(image);
    for (int left : kCommandLefts) {
        auto* picture = new QLabel(&window);
        picture->setGeometry(left, 240, 39, 36);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(pixmap);
        painted.push_back(picture);
    }

    bench::PaintWatch watch;
    watch.expect(painted);
    window.show();
    watch.wait();
    return {millisecondsSince(start)};
}

// A handler error would open a modal box and stall the child; it is kept
// and turned into the child's failure instead.
std::string boxText;

void throwIfBoxShown()
{
    if (!boxText.empty())
        throw std::runtime_error("the program showed an error: " + boxText);
}

// The program's entry point up to its message loop, then the loop until
// page 1 and the command bar are on the screen; returns the milliseconds
// since start.
double startProgram(Clock::time_point start, const std::string& settingsDir, const std::string& folder)
{
    ExecutableFileName = [settingsDir] { return settingsDir + "Pixmoor"; };
    setMessageBoxSeam([](TMsgDlgType, const std::string&, const std::string& text) {
        boxText = text;
        return TMsgDlgBtn::mbOK;
    });
    StartUp(*Application);
    std::vector<QWidget*> painted(maindlg->GlyphButtons.begin(), maindlg->GlyphButtons.end());
    for (QWidget* w : std::initializer_list<QWidget*>{
             maindlg->Label1, maindlg->ComboBox2, maindlg->SpeedButton1, maindlg->SpeedButton2, maindlg->SpeedButton3,
             maindlg->SpeedButton4, maindlg->SpeedButton15, maindlg->SpeedButton6, maindlg->SpeedButton7,
             maindlg->SpeedButton8, maindlg->SpeedButton9})
        painted.push_back(w);
    bench::PaintWatch watch;
    watch.expect(painted);
    // What Run does before it enters the loop: the show handler reads the
    // catalogue and shows page 1.
    Application->MainForm()->show();
    watch.wait();
    const double elapsed = millisecondsSince(start);

    throwIfBoxShown();
    if (CurrentDir != folder)
        throw std::runtime_error("the settings file was not read; the folder is \"" + CurrentDir + "\"");
    for (const TSpeedButton* cell : maindlg->GlyphButtons)
        if (cell->isHidden() || cell->glyph().width <= 0)
            throw std::runtime_error("page 1 is not a full page of glyphs");
    if (maindlg->ComboBox2->Text() != "Auto")
        throw std::runtime_error("the selector does not show \"Auto\"");
    return elapsed;
}

std::vector<double> programStartup(Clock::time_point start, const std::string& settingsDir, const std::string& folder)
{
    QApplication qt(qtArgc, qtArgv);
    TApplication application;
    return {startProgram(start, settingsDir, folder)};
}

// The pages a flipping process shows after page 1, in order: forward to
// the last of kFullPages with the next-page command, back to page 1 with
// the previous-page command, kSweeps times over.
std::vector<int> flipOrder()
{
    std::vector<int> pages;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        for (int page = 2; page <= kFullPages; ++page)
            pages.push_back(page);
        for (int page = kFullPages - 1; page >= 1; --page)
            pages.push_back(page);
    }
    return pages;
}

// The bare reads of the 90 files of page `page` of the catalogue shown.
double bareReads(int page)
{
    std::vector<std::string> paths;
    const std::size_t first = std::size_t(page - 1) * kGlyphsPerPage;
    for (std::size_t k = first; k < first + kGlyphsPerPage; ++k)
        paths.push_back(CurrentDir + std::string(maindlg->GlyphNames.diskName(k)));
    const Clock::time_point start = Clock::now();
    for (const std::string& path : paths)
        bench::bareRead(path);
    return millisecondsSince(start);
}

// Pairs of times: a flip, then the bare reads of the files it showed, made
// in the same process. Whichever side goes second finds those files' data
// warm in the processor's caches, so each goes second every other step.
std::vector<double> pageFlips(const std::string& settingsDir, const std::string& folder)
{
    QApplication qt(qtArgc, qtArgv);
    TApplication application;
    startProgram(Clock::now(), settingsDir, folder);
    if (maindlg->GlyphCount < kFullPages * kGlyphsPerPage)
        throw std::runtime_error("fewer than " + std::to_string(kFullPages * kGlyphsPerPage) + " glyphs in " + folder);

    std::vector<double> times;
    bench::PaintWatch watch;
    const std::vector<QWidget*> cells(maindlg->GlyphButtons.begin(), maindlg->GlyphButtons.end());
    bool readsFirst = false;
    for (int page : flipOrder()) {
        const double before = readsFirst ? bareReads(page) : 0;
        // Whatever is still queued belongs to the previous step.
        QCoreApplication::processEvents();
        watch.expect(cells);
        TSpeedButton* command = page > maindlg->CurrentPage ? maindlg->SpeedButton3 : maindlg->SpeedButton2;
        const Clock::time_point start = Clock::now();
        emit command->clicked();
        watch.wait();
        times.push_back(millisecondsSince(start));
        throwIfBoxShown();
        if (maindlg->CurrentPage != page)
            throw std::runtime_error("the paging command did not go to page " + std::to_string(page));
        times.push_back(readsFirst ? before : bareReads(page));
        readsFirst = !readsFirst;
    }
    return times;
}

// The child's side: runs one scenario and writes "<peak KiB> <ms> <ms> ..."
// to kResultFd.
int runScenario(Clock::time_point start, const std::string& scenario, const std::string& settingsDir,
                const std::string& folder)
{
    std::vector<double> times;
    try {
        if (scenario == "bare")
            times = bareWindow(start, folder);
        else if (scenario == "program")
            times = programStartup(start, settingsDir, folder);
        else if (scenario == "flips")
            times = pageFlips(settingsDir, folder);

        else if (scenario != "idle")
            throw std::runtime_error("no scenario " + scenario);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup %s: %s\n", scenario.c_str(), error.what());
        return 1;
    }
    std::ostringstream out;
    out << bench::peakKiB();
    for (double t : times)
        out << ' ' << t;
    out << '\n';
    const std::string text = out.str();
    return ::write(kResultFd, text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1;
}

// --- the parent

struct Outcome {
    std::vector<double> times;  // ms
    long peakKiB = 0;
};

// Starts this program afresh for one scenario and collects its figures.
Outcome inChild(const std::string& scenario, const std::string& settingsDir, const std::string& folder)
{
    const std::string received = bench::runAgain("bench_startup", {"--scenario=" + scenario, settingsDir, folder},
                                                 kResultFd, kChildSeconds, scenario);
    Outcome outcome;
    std::istringstream in(received);
    in >> outcome.peakKiB;
    for (double t; in >> t;)
        outcome.times.push_back(t);
    return outcome;
}

struct Row {
    const char* name;
    std::vector<double> times;
    std::vector<double> peaksKiB;

    void add(const Outcome& outcome)
    {
        times.insert(times.end(), outcome.times.begin(), outcome.times.end());
        peaksKiB.push_back(double(outcome.peakKiB));
    }
    double peakMiB() const { return bench::median(peaksKiB) / 1024; }
    void print() const
    {
        std::printf("%-40s %5zu", name, std::max(times.size(), peaksKiB.size()));
        if (times.empty()) {
            std::printf(" %10s %10s %10s", "-", "-", "-");
        } else {
            const auto [low, high] = std::minmax_element(times.begin(), times.end());
            std::printf(" %10.3f %10.3f %10.3f", bench::median(times), *low, *high);
        }
        if (peaksKiB.empty())
            std::printf(" %10s\n", "-");
        else
            std::printf(" %10.1f\n", peakMiB());
    }
};

// The settings file the program finds beside its executable (settingsDir +
// "Pixmoor"), naming folder as the current one and "Auto" as the choice.
void writeSettings(const std::string& settingsDir, const std::string& folder)
{
    std::filesystem::create_directory(settingsDir);
    std::ofstream(settingsDir + "Pixmoor.Ini", std::ios::binary)
        << "[Program]\nProgramName=Pixmoor!\nVersion=0.9\n"
        << "[Preferences]\nNumGlyphs=0\nCurrentDir=" << folder << "\n"
        << "[Saved Dirs]\nDirCount=0\n";
}

int run()
{
    const bench::GlyphFolder& pageFolder = bench::pageFolder();
    const bench::GlyphFolder& catalogueFolder = bench::catalogueFolder();
    std::printf("Page folder: %s\nCatalogue folder: %s\n\n", pageFolder.describe().c_str(),
                catalogueFolder.describe().c_str());
    const std::string startDir = pageFolder.dir() + "Originals/settings/";
    const std::string flipDir = catalogueFolder.dir() + "Originals/settings/";
    writeSettings(startDir, pageFolder.dir());
    writeSettings(flipDir, catalogueFolder.dir());
    // Every file the scenarios read is in the page cache before any is timed.
    for (const bench::GlyphFolder* glyphs : {&pageFolder, &catalogueFolder})
        for (const std::string& path : glyphs->paths())
            bench::bareRead(path);
    // Qt warns once per child without one; a private folder serves.
    const std::string runtimeDir = pageFolder.dir() + "Originals/";
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtimeDir));
    ::chmod(runtimeDir.c_str(), 0700);

    Row bare{"bare window, same widgets and texts", {}, {}};
    Row program{"Pixmoor start-up, page 1 painted", {}, {}};
    Row flip{"page flip (next/previous), painted", {}, {}};
    Row reads{"bare reads of its 90 files", {}, {}};
    Row idle{"this program started, no work", {}, {}};
    idle.add(inChild("idle", startDir, pageFolder.dir()));
    // Strictly alternated: every process follows one of the other side. A
    // process starts faster after one like itself (what it uses is still in
    // the caches), so two in a row of one side would flatter that side.
    for (int i = 0; i < kStartups; ++i) {
        bare.add(inChild("bare", startDir, pageFolder.dir()));
        program.add(inChild("program", startDir, pageFolder.dir()));
    }
    for (int i = 0; i < kFlipRounds; ++i) {
        const Outcome both = inChild("flips", flipDir, catalogueFolder.dir());
        for (std::size_t k = 0; k + 1 < both.times.size(); k += 2) {
            flip.times.push_back(both.times[k]);
            reads.times.push_back(both.times[k + 1]);
        }
        flip.peaksKiB.push_back(double(both.peakKiB));
    }

    std::printf("%-40s %5s %10s %10s %10s %10s\n", "scenario", "runs", "median ms", "min ms", "max ms", "peak MiB");
    bare.print();
    program.print();
    flip.print();
    reads.print();
    idle.print();
    std::printf("(peak MiB is the median over the runs of each process's own peak resident size)\n\n");

    const bench::Job startup{"start-up", "bare window with the same texts", bench::median(program.times),
                             bench::median(bare.times), 1.2};
    const bench::Job memory{"start-up peak memory", "bare window's", program.peakMiB(), bare.peakMiB(), 1.2, "MiB"};
    const bench::Job flipJob{"page flip", "bare reads of its 90 files", bench::median(flip.times),
                             bench::median(reads.times), 2.0};
    return bench::reportJobs({&startup, &memory, &flipJob});
}

}  // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    // The windows are real widgets; no screen is needed to paint them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]).rfind("--scenario=", 0) == 0)
        return runScenario(start, argv[1] + 11, argv[2], argv[3]);
    // The processes it starts are kept to the same one.
    bench::keepToOneProcessor();
    try {
        return run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
}
