#pragma once

#include "grade/grader.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tarvik {

using TaskPointer = std::shared_ptr<const Task>;
// Reads a task from where it is kept; nothing, with the message, when it cannot.
using TaskLoader = std::function<Result<Task>()>;

// Reads a task and grades a program text on it in a worker thread (which
// spreads the cases over all cores), so that neither a slow folder nor a long
// grade holds up the window. The task, each case's report and the end reach
// the thread that owns the runner through queued signals.
class TaskRunner final : public QObject {
    Q_OBJECT

public:
    explicit TaskRunner(QObject* parent = nullptr);
    ~TaskRunner() override;

    // Only when nothing is running. Without a source the task is only read.
    void start(TaskLoader load, std::optional<std::string> source, const GradeOptions& options);
    // Ends the runs and waits for the worker; the signals not yet delivered
    // are dropped, and finished is not emitted.
    void stop();
    bool running() const { return worker_.joinable(); }

signals:
    void taskLoaded(const tarvik::TaskPointer& task);
    void taskFailed(const QString& error);
    void caseEnded(const tarvik::CaseReport& report);
    // After the task and every report, or after taskFailed.
    void finished();

    // From the worker thread.
    void workerTaskLoaded(const tarvik::TaskPointer& task, QPrivateSignal);
    void workerTaskFailed(const QString& error, QPrivateSignal);
    void workerCaseEnded(const tarvik::CaseReport& report, QPrivateSignal);
    void workerFinished(QPrivateSignal);

private:
    void work(const TaskLoader& load, std::optional<std::string> source, const GradeOptions& options);
    void endWork();

    std::thread worker_;
    std::atomic<bool> stop_ { false };
};

} // namespace tarvik
