#include "ui/task_runner.h"

#include <QCoreApplication>
#include <QEvent>

namespace tarvik {

TaskRunner::TaskRunner(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<CaseReport>();
    connect(this, &TaskRunner::workerCaseEnded, this, &TaskRunner::caseEnded, Qt::QueuedConnection);
    connect(this, &TaskRunner::workerFinished, this, &TaskRunner::endGrade, Qt::QueuedConnection);
}

TaskRunner::~TaskRunner() { stop(); }

void TaskRunner::start(std::shared_ptr<const Task> task, std::string source, const GradeOptions& options)
{
    if (running())
        return;
    stop_ = false;
    worker_ = std::thread([this, task = std::move(task), source = std::move(source), options]() mutable {
        grade_source(*task, std::move(source), options,
                     [this](CaseReport report) { emit workerCaseEnded(report, QPrivateSignal()); }, stop_);
        emit workerFinished(QPrivateSignal());
    });
}

void TaskRunner::stop()
{
    if (!running())
        return;
    stop_ = true;
    worker_.join();
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void TaskRunner::endGrade()
{
    worker_.join();
    emit finished();
}

} // namespace tarvik
