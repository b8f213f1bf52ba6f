// ExportRunner: the passes of an export on a thread, their progress box,
// the one question before replacing, and the results box.
#include "app/export/ExportRunner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>


#include "ui/files/desktop_opener.h"
#include "ui/forms/application.h"
#include "ui/forms/progress_task.h"
#include "ui/text/shown_text.h"

std::chrono::milliseconds ExportProgressDelay{400};
std::function<void(std::size_t done)> ExportStep;

namespace {

// At most this many of the files there already are named in the question.
constexpr std::size_t kNamedExisting = 5;

// One pass of the run, off the window's thread; true when it went to its end.
bool runPass(QWidget* parent, const QString& title, const QString& label,
             const std::function<bool(const pixmoor::ExportProgress&)>& pass)
{
    bool completed = false;
    const bool notCancelled = runWithProgress(
        parent, title, label, ExportProgressDelay,
        [&](const KeepGoing& keepGoing) { completed = pass(keepGoing); }, ExportStep);
    return completed && notCancelled;
}

bool askToReplace(QWidget* parent, const std::vector<std::string>& existing, const std::string& folder)
{
    QString names;
    for (std::size_t i = 0; i < existing.size() && i < kNamedExisting; ++i)
        names += (i ? QStringLiteral(", ") : QString()) + pixmoor::shownText(existing[i]);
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
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
}

}  // namespace

ExportOutcome RunExportShowingProgress(QWidget* parent, pixmoor::GlyphExportRun& run, const std::string& folder)
{
    ExportOutcome outcome;
    // Told on the export's thread, read here only once its pass is over.
    const auto tell = [&outcome](const std::string& line) { outcome.problems.push_back(line); };
    const QString title = QStringLiteral("Export Glyphs");
    if (!runPass(parent, title, QStringLiteral("Reading the glyphs..."),
                 [&](const pixmoor::ExportProgress& progress) { return run.plan(progress, tell); })) {
        outcome.cancelled = true;
        return outcome;
    }
    const bool replace = !run.existing().empty();
    if (replace && !askToReplace(parent, run.existing(), folder)) {
        outcome.cancelled = true;
        return outcome;
    }
    outcome.cancelled = !runPass(parent, title, QStringLiteral("Writing the PNG files..."),
                                 [&](const pixmoor::ExportProgress& progress) {
                                     return run.write(replace, progress, tell);
                                 });
    outcome.written = run.written();
    return outcome;
}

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
    if (outcome.cancelled)
        summary = QStringLiteral("Export cancelled. ") + summary + QStringLiteral(" No file is left half-written.");
    if (!outcome.problems.empty())
        summary += outcome.problems.size() == 1 ? QStringLiteral("\nOne glyph or file could not be exported:")
                                                : QStringLiteral("\n%1 glyphs or files could not be exported:")
                                                      .arg(outcome.problems.size());
    auto* label = new QLabel(summary, box);
    label->setObjectName(QStringLiteral("Summary"));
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
        box->resize(560, 320);
    }
    auto* buttons = new QDialogButtonBox(box);
    QPushButton* show = buttons->addButton(QStringLiteral("Show &Folder"), QDialogButtonBox::ActionRole);
    show->setAutoDefault(false);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(show, &QPushButton::clicked, box, [folder] {
        runHandler([&folder] { pixmoor::ui::showInFolder(folder); });
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::close);
    box->show();
    close->setFocus();
}
