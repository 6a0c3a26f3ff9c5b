/*
 * Runs one job at a time, a load and an optional grading, on its own thread. The worker's signals
 * pass through queued connections and come out as the public ones in the owner's thread, in the
 * order they were emitted, so finished comes last. The runner counts as running until endWork or
 * stop joins the thread.
 */
#include "ui/task_runner.h"

#include "analysis/messages.h"

#include <QCoreApplication>
#include <QEvent>

#include <new>

namespace tarvik {

TaskRunner::TaskRunner(QObject* parent) : QObject(parent)
{
    // Queued connections copy their arguments into events, which needs these types registered.
    qRegisterMetaType<CaseReport>();
    qRegisterMetaType<TaskPointer>();
    connect(this, &TaskRunner::workerTaskLoaded, this, &TaskRunner::taskLoaded, Qt::QueuedConnection);
    connect(this, &TaskRunner::workerTaskFailed, this, &TaskRunner::taskFailed, Qt::QueuedConnection);
    connect(this, &TaskRunner::workerCaseEnded, this, &TaskRunner::caseEnded, Qt::QueuedConnection);
    connect(this, &TaskRunner::workerFinished, this, &TaskRunner::endWork, Qt::QueuedConnection);
}

TaskRunner::~TaskRunner() { stop(); }

void TaskRunner::start(TaskLoader load, std::optional<std::string> source, const GradeOptions& options)
{
    if (running())
        return;
    stop_ = false;
    worker_ = std::thread([this, load = std::move(load), source = std::move(source), options]() mutable {
        work(load, std::move(source), options);
        emit workerFinished(QPrivateSignal());
    });
}

void TaskRunner::work(const TaskLoader& load, std::optional<std::string> source, const GradeOptions& options)
{
    std::optional<Result<Task>> loaded;
    try {
        loaded = load();
    } catch (const std::bad_alloc&) {
        loaded = Failure { format_message(HostMessage::cannot_load_task, out_of_memory_reason) };
    }
    if (!*loaded) {
        emit workerTaskFailed(QString::fromStdString(loaded->reason()), QPrivateSignal());
        return;
    }
    // The task is shared as const, since receivers may read it while the worker is still grading
    // on it.
    const TaskPointer task = std::make_shared<const Task>(std::move(**loaded));
    emit workerTaskLoaded(task, QPrivateSignal());
    if (source)
        grade_source(*task, std::move(*source), options,
                     [this](CaseReport report) { emit workerCaseEnded(report, QPrivateSignal()); }, stop_);
}

void TaskRunner::stop()
{
    if (!running())
        return;
    stop_ = true;
    worker_.join();
    // Signals queued before the join would still arrive; a late endWork would then join a thread
    // already joined, which throws.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
}

void TaskRunner::endWork()
{
    // Joining first makes running() false, so a slot on finished may start the next job.
    worker_.join();
    emit finished();
}

} // namespace tarvik
