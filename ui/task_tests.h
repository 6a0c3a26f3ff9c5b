#pragma once

#include "grade/grader.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMainWindow;

namespace tarvik {

class CaseComparisonDialog;
class TaskRunner;
class TestsPanel;
class UserDialogs;

// The commands of the "Testy" menu: the task folder chosen for the session,
// the grade of the editor's program on it, the results panel and the
// comparison of a failed visible case.
class TaskTests final : public QObject {
    Q_OBJECT

public:
    // The editor's text when it passed the check; otherwise nothing, once the
    // user has been told.
    using CheckedSource = std::function<std::optional<std::string>()>;

    TaskTests(QMainWindow& window, UserDialogs& dialogs, char separator, CheckedSource checked_source);

    QAction* chooseAction() const { return chooseAction_; }
    QAction* choosePackAction() const { return choosePackAction_; }
    QAction* runAction() const { return runAction_; }
    TestsPanel* panel() const { return panel_; }
    CaseComparisonDialog* comparison() const { return comparison_; }
    const QString& taskFolder() const { return folder_; }
    bool running() const;

    // Both read the task in the background; running() says until when.
    // `ask` names a task folder or pack, or nothing.
    void chooseTask(const std::function<QString()>& ask);
    // Reads the task of this folder or pack as the one chosen.
    void openTask(const QString& folder);
    void runTests();
    // Opens the comparison of a case that ended and failed, when it is visible.
    void compareCase(std::size_t task_case);
    // Ends a grade in progress.
    void stop();

private:
    void startReading(const QString& folder, std::optional<std::string> source);
    void taskLoaded(const std::shared_ptr<const Task>& task);
    void caseEnded(const CaseReport& report);
    void workEnded();
    void updateActions();

    QMainWindow& window_;
    UserDialogs& dialogs_;
    CheckedSource checkedSource_;
    GradeOptions options_;

    QAction* chooseAction_ { nullptr };
    QAction* choosePackAction_ { nullptr };
    QAction* runAction_ { nullptr };
    TestsPanel* panel_ { nullptr };
    CaseComparisonDialog* comparison_ { nullptr };
    TaskRunner* runner_ { nullptr };

    QString folder_;     // the task chosen, once it was read
    QString readFolder_; // the one being read, or last read
    bool read_ { false };    // readFolder_ was read
    bool grading_ { false }; // and is being graded
    std::shared_ptr<const Task> task_;            // as the last grade read it
    std::vector<std::optional<CaseReport>> reports_; // of the last grade, by case
};

} // namespace tarvik
