// ExportRunner: the passes of an export as long tasks, the one question
// before replacing, and the results box.
#include "app/export/ExportRunner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "ui/files/desktop_opener.h"
#include "ui/forms/application.h"
#include "ui/forms/progress_task.h"
#include "ui/text/shown_text.h"

// Takes an export through two passes on one ProgressTask, plan and then write, and asks between
// them when files of it are there already. The job is shared by the passes and by the closure that
// shows the results, so it outlives RunExport when a cancelled pass is still winding down. The
// window's thread reads the job only once a pass has finished or the task is no longer busy.
// Unless the window is closed or a pass throws, the outcome goes to one results box that stands on
// its own.
std::chrono::milliseconds ExportProgressDelay{400};

namespace {

// At most this many of the files there already are named in the question.
constexpr std::size_t kNamedExisting = 5;

// An export shared with the thread of its pass: read here only once that
// thread has ended.
struct ExportJob {
    // Handed over by RunExport. Both passes work on this one object, so write carries on from what
    // plan found, and the results read written() from it.
    std::unique_ptr<pixmoor::GlyphExportRun> run;
    // Both passes append here, so what plan told stands before what write told.
    std::vector<std::string> problems;  // one line each, as the run told them
    // Each pass sets it anew from its return value. A false counts as cancelled in the results
    // even when the task itself ended as Finished.
    bool completed = false;             // the last pass went to its end
};

// True only when Replace was clicked; Cancel and Escape both give false. RunExport calls it only
// with at least one existing file.
bool askToReplace(QWidget* parent, const std::vector<std::string>& existing, const std::string& folder)
{
    QString names;
    for (std::size_t i = 0; i < existing.size() && i < kNamedExisting; ++i)
        names += (i ? QStringLiteral(", ") : QString()) + pixmoor::shownText(existing[i]);
    // With 7 files the first five are named and " and 2 more" follows; with exactly 5 nothing is
    // added.
    if (existing.size() > kNamedExisting)
        names += QStringLiteral(" and %1 more").arg(existing.size() - kNamedExisting);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Export Glyphs"),
                    (existing.size() == 1 ? QStringLiteral("A file of this export is in %1 already: %2.")
                                          : QStringLiteral("%3 files of this export are in %1 already: %2."))
                            .arg(pixmoor::shownText(folder), names)
                            .arg(existing.size()) +
                        QStringLiteral("\n\nReplace them? Nothing has been written yet."),
                    QMessageBox::NoButton, parent);
    box.setAccessibleName(QStringLiteral("Replace files"));
    QPushButton* replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter and Escape both land on Cancel, so replacing files takes a deliberate choice of the
    // other button.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Compared by button, because exec() gives no standard button value for one added with its own
    // text.
    return box.clickedButton() == replace;
}

}  // namespace

void RunExport(QWidget* window, std::unique_ptr<pixmoor::GlyphExportRun> run, const std::string& folder)
{
    auto job = std::make_shared<ExportJob>();
    job->run = std::move(run);
    // The export's task lives until its last pass has ended. A close of the
    // main window cancels it, and the window's end joins a pass still
    // ending.
    auto* task = new ProgressTask(window, window);
    // Runs on the thread of the pass. It holds the job by value, so a cancelled pass can still
    // tell its lines after RunExport has returned.
    const auto tell = [job](const std::string& line) { job->problems.push_back(line); };
    using Pass = std::function<bool(pixmoor::GlyphExportRun& run, const TaskControl& control)>;
    // The outer lambda may capture by reference because it is called only inside RunExport. The
    // inner one goes to the other thread and can outlast this call, so it owns the pass and a
    // share of the job.
    const auto runPass = [&](const QString& label, Pass pass) {
        try {
            return runWithProgress(*task, QStringLiteral("Export Glyphs"), label, ExportProgressDelay,
                                   [job, pass = std::move(pass)](const TaskControl& control) {
                                       job->completed = pass(*job->run, control);
                                   });
        } catch (...) {
            // What the pass threw is shown by the handler the export runs in.
            task->deleteLater();
            // Rethrown so that neither the next pass nor the results box follows.
            throw;
        }
    };

    // Kept apart from `end`: after a refusal the plan pass still stands as Finished and completed,
    // which alone would read as a whole export.
    bool declined = false;
    TaskEnd end = runPass(QStringLiteral("Reading the glyphs..."),
                          [tell](pixmoor::GlyphExportRun& run, const TaskControl& control) {
                              return run.plan(control, tell);
                          });
    if (end == TaskEnd::Finished && job->completed) {
        // Passed on to write as well: it is true there only when files were found and the user
        // agreed to replace them.
        const bool replace = !job->run->existing().empty();
        if (replace && !askToReplace(window, job->run->existing(), folder))
            declined = true;
        else
            end = runPass(QStringLiteral("Writing the PNG files..."),
                          [tell, replace](pixmoor::GlyphExportRun& run, const TaskControl& control) {
                              return run.write(replace, control, tell);
                          });
    }
    // The task is not deleted here, since a pass may still be ending and the window's end joins
    // it.
    if (end == TaskEnd::Closed)
        return;
    // The order of the tests matters: `completed` is read only when the task finished, as after a
    // cancel the other thread may still be setting it.
    const bool cancelled = declined || end != TaskEnd::Finished || !job->completed;
    // Everything is captured by value because this may run after RunExport has returned. The job's
    // counts and lines are read when it is called, not when it is made.
    const auto show = [window, job, folder, cancelled] {
        ExportOutcome outcome;
        outcome.cancelled = cancelled;
        outcome.written = job->run->written();
        outcome.problems = job->problems;
        ShowExportResults(window, outcome, folder);
    };
    if (!task->busy()) {
        task->deleteLater();
        show();
        return;
    }
    // Cancelled: the window is the user's again, and the results follow
    // within a tenth of a second, once the pass has stopped.
    QObject::connect(task, &ProgressTask::ended, window, [task, window, show] {
        if (task->busy())
            return;
        // Deleted later rather than now, as this runs inside a signal of the task itself.
        task->deleteLater();
        // A window closed or hidden since the cancel gets no box.
        if (window->isVisible())
            show();
    });
}

// Returns at once: the box is not modal and deletes itself when closed, which is why it is made on
// the heap.
void ShowExportResults(QWidget* parent, const ExportOutcome& outcome, const std::string& folder)
{
    auto* box = new QDialog(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("ExportResults"));
    box->setWindowTitle(QStringLiteral("Export Glyphs"));
    box->setAccessibleName(QStringLiteral("Export results"));

    QString summary = outcome.written == 1 ? QStringLiteral("1 file written to %1.")
                                           : QStringLiteral("%2 files written to %1.");
    summary = summary.arg(pixmoor::shownText(folder)).arg(outcome.written);
    // After a refusal to replace, this reads "Export cancelled. 0 files written to ...", followed
    // by the assurance about half-written files.
    if (outcome.cancelled)
        summary = QStringLiteral("Export cancelled. ") + summary + QStringLiteral(" No file is left half-written.");
    if (!outcome.problems.empty())
        summary += outcome.problems.size() == 1 ? QStringLiteral("\nOne glyph or file could not be exported:")
                                                : QStringLiteral("\n%1 glyphs or files could not be exported:")
                                                      .arg(outcome.problems.size());
    auto* label = new QLabel(summary, box);
    label->setObjectName(QStringLiteral("Summary"));
    // A folder name may hold characters that look like markup; plain text shows them as they are.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(QStringLiteral("Summary"));
    label->setAccessibleDescription(summary);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(label);
    if (!outcome.problems.empty()) {
        auto* problems = new QPlainTextEdit(box);
        problems->setObjectName(QStringLiteral("Problems"));
        problems->setReadOnly(true);
        problems->setAccessibleName(QStringLiteral("Glyphs and files not exported"));
        problems->setTabChangesFocus(true);
        QString text;
        for (const std::string& line : outcome.problems)
            text += pixmoor::shownText(line) + QLatin1Char('\n');
        problems->setPlainText(text);
        layout->addWidget(problems, 1);
        // Only a box with a list gets a fixed starting size; without one the layout decides.
        box->resize(560, 320);
    }
    auto* buttons = new QDialogButtonBox(box);
    QPushButton* show = buttons->addButton(QStringLiteral("Show &Folder"), QDialogButtonBox::ActionRole);
    show->setAutoDefault(false);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setDefault(true);
    layout->addWidget(buttons);
    // The folder is copied into the handler, since the box outlives this call and its reference.
    QObject::connect(show, &QPushButton::clicked, box, [folder] {
        runHandler([&folder] { pixmoor::ui::showInFolder(folder); });
    });
    // The Close button has the reject role, so its click arrives as rejected, and close() then
    // deletes the box through the attribute set at the top.
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::close);
    box->show();
    // Starts the keyboard on Close rather than on the selectable summary, which comes first in the
    // box.
    close->setFocus();
}
