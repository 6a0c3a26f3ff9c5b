#pragma once

#include "grade/grader.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace tarvik {

// Grades a program text on a task in a worker thread (which spreads the
// cases over all cores) and hands each case's report, and the end, to the
// thread that owns the runner through queued signals.
class TaskRunner final : public QObject {
    Q_OBJECT

public:
    explicit TaskRunner(QObject* parent = nullptr);
    ~TaskRunner() override;

    // Only when no grade is running.
    void start(std::shared_ptr<const Task> task, std::string source, const GradeOptions& options);
    // Ends the runs and waits for the worker; the reports not yet delivered
    // are dropped, and finished is not emitted.
    void stop();
    bool running() const { return worker_.joinable(); }

signals:
    void caseEnded(const tarvik::CaseReport& report);
    void finished();

    // From the worker thread.
    void workerCaseEnded(const tarvik::CaseReport& report, QPrivateSignal);
    void workerFinished(QPrivateSignal);

private:
    void endGrade();

    std::thread worker_;
    std::atomic<bool> stop_ { false };
};

} // namespace tarvik
