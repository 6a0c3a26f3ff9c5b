#include "ui/task_tests.h"

#include "grade/parallel_for.h"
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
    , runAction_(new QAction(QStringLiteral("&Uruchom testy"), this))
    , panel_(new TestsPanel(&window))
    , comparison_(new CaseComparisonDialog(&window))
    , runner_(new TaskRunner(this))
{
    options_.separator = separator;
    options_.workers = all_cores();

    runAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(chooseAction_, &QAction::triggered, this, &TaskTests::chooseTask);
    connect(runAction_, &QAction::triggered, this, &TaskTests::runTests);
    connect(runner_, &TaskRunner::caseEnded, this, &TaskTests::caseEnded);
    connect(runner_, &TaskRunner::finished, this, &TaskTests::gradeEnded);
    connect(panel_, &TestsPanel::caseActivated, this, &TaskTests::compareCase);

    window_.addDockWidget(Qt::RightDockWidgetArea, panel_);
    panel_->hide();
    updateActions();
}

bool TaskTests::running() const { return runner_->running(); }

void TaskTests::updateActions()
{
    chooseAction_->setEnabled(!running());
    runAction_->setEnabled(!running());
}

std::shared_ptr<const Task> TaskTests::loadTask(const QString& folder)
{
    std::string error;
    std::optional<Task> task = load_task(QFile::encodeName(folder).toStdString(), options_.limits.max_output_bytes, error);
    if (!task) {
        dialogs_.showMessage(&window_, QString::fromStdString(error));
        return nullptr;
    }
    return std::make_shared<const Task>(std::move(*task));
}

void TaskTests::showTask(std::shared_ptr<const Task> task)
{
    task_ = std::move(task);
    reports_.assign(task_->cases.size(), std::nullopt);
    panel_->showTask(folder_, *task_);
    panel_->show();
    panel_->raise();
}

void TaskTests::chooseTask()
{
    if (running())
        return;
    const QString folder = dialogs_.taskFolderName(&window_);
    if (folder.isEmpty())
        return;
    std::shared_ptr<const Task> task = loadTask(folder);
    if (!task)
        return;
    folder_ = folder;
    showTask(std::move(task));
}

// The folder is read again, so that the grade sees the task as it is now.
void TaskTests::runTests()
{
    if (running())
        return;
    std::optional<std::string> source = checkedSource_();
    if (!source)
        return;
    if (folder_.isEmpty())
        chooseTask();
    if (folder_.isEmpty())
        return;
    std::shared_ptr<const Task> task = loadTask(folder_);
    if (!task)
        return;
    showTask(std::move(task));
    panel_->showRunning();
    comparison_->hide();
    runner_->start(task_, std::move(*source), options_);
    updateActions();
}

void TaskTests::caseEnded(const CaseReport& report)
{
    const bool comparable = report.result.verdict != Verdict::ok && !task_->cases[report.task_case].hidden;
    panel_->showResult(report.task_case, report.result, comparable);
    reports_[report.task_case] = report;
}

void TaskTests::gradeEnded()
{
    int passed = 0;
    for (const std::optional<CaseReport>& report : reports_)
        passed += report && report->result.verdict == Verdict::ok;
    panel_->showPassed(passed, static_cast<int>(reports_.size()));
    updateActions();
}

void TaskTests::compareCase(std::size_t task_case)
{
    if (task_case >= reports_.size() || !reports_[task_case])
        return;
    const CaseReport& report = *reports_[task_case];
    const TaskCase& shown = task_->cases[task_case];
    if (shown.hidden || report.result.verdict == Verdict::ok)
        return;
    comparison_->showCase(QString::fromStdString(shown.name), verdict_text(report.result.verdict), shown.input,
                          shown.expected, report.transcript,
                          first_difference(shown.expected, report.transcript, options_.compare));
}

void TaskTests::stop()
{
    runner_->stop();
    updateActions();
}

} // namespace tarvik
