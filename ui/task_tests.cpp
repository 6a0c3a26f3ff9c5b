/*
 * Connects the task actions, the tests panel and the comparison dialog to a TaskRunner. Choosing a
 * task only reads it, while running the tests reads it again and grades the checked source. Both
 * go through startReading; then taskLoaded makes room in reports_, caseEnded fills it by case
 * index and workEnded counts the passes. The stored reports later serve compareCase.
 */
#include "ui/task_tests.h"

#include "grade/parallel_for.h"
#include "grade/task_open.h"
#include "ui/case_comparison_dialog.h"
#include "ui/task_runner.h"
#include "ui/tests_panel.h"
#include "ui/user_dialogs.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>

namespace tarvik {

TaskTests::TaskTests(QMainWindow& window, UserDialogs& dialogs, char separator, CheckedSource checked_source)
    : QObject(&window)
    , window_(window)
    , dialogs_(dialogs)
    , checkedSource_(std::move(checked_source))
    , chooseAction_(new QAction(QStringLiteral("&Wybierz zadanie…"), this))
    , choosePackAction_(new QAction(QStringLiteral("Wybierz &paczkę zadania (.zip)…"), this))
    , runAction_(new QAction(QStringLiteral("&Uruchom testy"), this))
    , panel_(new TestsPanel(&window))
    , comparison_(new CaseComparisonDialog(&window))
    , runner_(new TaskRunner(this))
{
    options_.separator = separator;
    options_.workers = all_cores();

    runAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(chooseAction_, &QAction::triggered, this,
            [this] { chooseTask([this] { return dialogs_.taskFolderName(&window_); }); });
    connect(choosePackAction_, &QAction::triggered, this,
            [this] { chooseTask([this] { return dialogs_.taskPackName(&window_); }); });
    connect(runAction_, &QAction::triggered, this, &TaskTests::runTests);
    connect(runner_, &TaskRunner::taskLoaded, this, &TaskTests::taskLoaded);
    connect(runner_, &TaskRunner::taskFailed, this,
            [this](const QString& error) { dialogs_.showMessage(&window_, error); });
    connect(runner_, &TaskRunner::caseEnded, this, &TaskTests::caseEnded);
    connect(runner_, &TaskRunner::finished, this, &TaskTests::workEnded);
    connect(panel_, &TestsPanel::caseActivated, this, &TaskTests::compareCase);

    window_.addDockWidget(Qt::RightDockWidgetArea, panel_);
    // Stays hidden until taskLoaded has a task to show.
    panel_->hide();
    updateActions();
}

bool TaskTests::running() const { return runner_->running(); }

// Must be called after each start, end or stop of the runner, because the actions do not follow
// its state by themselves.
void TaskTests::updateActions()
{
    chooseAction_->setEnabled(!running());
    choosePackAction_->setEnabled(!running());
    runAction_->setEnabled(!running());
}

// The folder is read by the runner's worker: a slow or odd folder never
// holds up the window.
void TaskTests::startReading(const QString& folder, std::optional<std::string> source)
{
    const std::string path = QFile::encodeName(folder).toStdString();
    const std::uintmax_t max_expected = options_.limits.max_output_bytes;
    // Kept apart from folder_, which changes only in taskLoaded: if the read fails, the earlier
    // task and its folder stay current.
    readFolder_ = folder;
    read_ = false;
    grading_ = source.has_value();
    comparison_->hide();
    if (grading_ && folder == folder_)
        panel_->showRunning(); // the cases listed now, until the folder is read again
    // The loader runs in the worker, so it captures copies and does not reach into this object.
    runner_->start([path, max_expected] { return load_task(path, max_expected); },
                   std::move(source), options_);
    updateActions();
}

void TaskTests::taskLoaded(const TaskPointer& task)
{
    folder_ = readFolder_;
    read_ = true;
    task_ = task;
    // One empty place per case marks it as not graded yet, and reports on the earlier task are
    // dropped.
    reports_.assign(task_->cases.size(), std::nullopt);
    panel_->showTask(folder_, *task_);
    if (grading_)
        panel_->showRunning();
    panel_->show();
    panel_->raise();
}

void TaskTests::chooseTask(const std::function<QString()>& ask)
{
    if (running())
        return;
    const QString folder = ask();
    if (!folder.isEmpty())
        startReading(folder, std::nullopt);
}

void TaskTests::openTask(const QString& folder)
{
    chooseTask([folder] { return folder; });
}

// The folder is read again, so that the grade sees the task as it is now.
void TaskTests::runTests()
{
    if (running())
        return;
    // The source is obtained first; without one the user is not asked for a folder.
    std::optional<std::string> source = checkedSource_();
    if (!source)
        return;
    // With no task read so far, the folder is asked for here, then read and graded in one go.
    const QString folder = folder_.isEmpty() ? dialogs_.taskFolderName(&window_) : folder_;
    if (!folder.isEmpty())
        startReading(folder, std::move(source));
}

void TaskTests::caseEnded(const CaseReport& report)
{
    // A hidden case is never offered for comparison, nor is one that passed; compareCase applies
    // the same rule again.
    const bool comparable = report.result.verdict != Verdict::ok && !task_->cases[report.task_case].hidden;
    panel_->showResult(report.task_case, report.result, comparable);
    reports_[report.task_case] = report;
}

void TaskTests::workEnded()
{
    // After a failed read reports_ still belongs to the earlier task, so no count is shown.
    if (grading_ && read_) {
        int passed = 0;
        for (const std::optional<CaseReport>& report : reports_)
            passed += report && report->result.verdict == Verdict::ok;
        panel_->showPassed(passed, static_cast<int>(reports_.size()));
    }
    updateActions();
}

void TaskTests::compareCase(std::size_t task_case)
{
    // A case can be activated before its report has arrived.
    if (task_case >= reports_.size() || !reports_[task_case])
        return;
    const CaseReport& report = *reports_[task_case];
    const TaskCase& shown = task_->cases[task_case];
    if (shown.hidden || report.result.verdict == Verdict::ok)
        return;
    const int line = report.difference ? report.difference->line : 1;
    comparison_->showCase(QString::fromStdString(shown.name), verdict_text(report.result.verdict),
                          excerpt_around(shown.input, 1), excerpt_around(shown.expected, line), report.output,
                          report.difference);
}

void TaskTests::stop()
{
    // The runner emits no finished after a stop, so workEnded does not run and the actions are
    // refreshed here.
    runner_->stop();
    updateActions();
}

} // namespace tarvik
