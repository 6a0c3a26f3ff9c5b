#pragma once

#include "grade/grader.h"
#include "grade/model_outputs.h"
#include "grade/task_writer.h"

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tarvik {

class UserDialogs;

// "Nowe zadanie": a teacher writes a task's statement and its cases, fills
// the expected outputs from the model solution (the program in the main
// window's editor) after a review, and saves the task as a pack, whole or as
// the learners' copy. Runs and saves happen in a worker thread; the pack is
// written only once the task check has passed it.
class TaskEditor final : public QDialog {
    Q_OBJECT

public:
    // `model` gives the editor's program text; `showModel` puts an opened
    // pack's model solution there.
    TaskEditor(QWidget* parent, UserDialogs& dialogs, char separator, std::function<std::string()> model,
               std::function<void(const std::string&)> showModel);
    ~TaskEditor() override;

    QPlainTextEdit* statement() const { return statement_; }
    QListWidget* caseList() const { return caseList_; }
    QLineEdit* caseName() const { return name_; }
    QCheckBox* caseHidden() const { return hidden_; }
    QPlainTextEdit* caseInput() const { return input_; }
    QPlainTextEdit* caseExpected() const { return expected_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* openFolderButton() const { return openFolder_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* fillButton() const { return fill_; }
    QPlainTextEdit* review() const { return review_; }
    QPushButton* keepButton() const { return keep_; }
    QPushButton* discardButton() const { return discard_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* saveLearnersButton() const { return saveLearners_; }
    QCheckBox* withoutHiddenOutputs() const { return withoutHidden_; }
    QPlainTextEdit* messages() const { return messages_; }
    // From a fill or a save started until its outcome is shown.
    bool busy() const { return busy_; }
    // The draft differs from the one created, opened or last saved whole, or
    // work that may change it is still under way.
    bool changed() const;

    // The draft as the fields hold it now.
    TaskDraft draft() const;

    // Reads a task pack or folder, named by `ask`, to edit; one that cannot be
    // read leaves the draft as it was.
    void openTask(const std::function<QString()>& ask);
    void addCase();
    void removeCase();
    void fillFromModel();
    void keepFilled();
    void discardFilled();
    void save(PackCopy copy);
    // Saves the whole pack where the teacher says, once the work under way
    // has ended, and waits for the outcome; true once saved.
    bool saveWhole();

private:
    void showCase(int row);
    void caseEdited();
    void opened();
    void showDraft(TaskDraft draft);
    void filled();
    void saved();
    void updateControls();
    void say(const QStringList& lines);
    void waitForWork();
    void markUnchanged(const TaskDraft& draft);

    UserDialogs& dialogs_;
    GradeOptions options_;
    std::function<std::string()> model_;
    std::function<void(const std::string&)> showModel_;
    std::atomic<bool> stop_ { false };
    bool busy_ { false };

    std::vector<DraftCase> cases_;
    int shown_ { -1 };           // the case in the fields
    bool showing_ { false };     // the fields are being set, not edited
    ModelOutputs proposal_;      // the model's outputs under review
    QString savedPath_;
    PackCopy savedCopy_ { PackCopy::teacher };
    TaskDraft savingDraft_;
    // What changed() compares with; the model solution is the program's own.
    std::string unchangedStatement_;
    std::vector<DraftCase> unchangedCases_;

    struct Opened {
        std::optional<TaskDraft> draft;
        std::string error;
    };
    QFutureWatcher<Opened> opening_;
    QFutureWatcher<ModelOutputs> filling_;
    QFutureWatcher<SavedPack> saving_;

    QPlainTextEdit* statement_ { nullptr };
    QListWidget* caseList_ { nullptr };
    QLineEdit* name_ { nullptr };
    QCheckBox* hidden_ { nullptr };
    QPlainTextEdit* input_ { nullptr };
    QPlainTextEdit* expected_ { nullptr };
    QPushButton* open_ { nullptr };
    QPushButton* openFolder_ { nullptr };
    QPushButton* add_ { nullptr };
    QPushButton* remove_ { nullptr };
    QPushButton* fill_ { nullptr };
    QGroupBox* reviewBox_ { nullptr };
    QPlainTextEdit* review_ { nullptr };
    QPushButton* keep_ { nullptr };
    QPushButton* discard_ { nullptr };
    QPushButton* save_ { nullptr };
    QPushButton* saveLearners_ { nullptr };
    QCheckBox* withoutHidden_ { nullptr };
    QPlainTextEdit* messages_ { nullptr };
};

} // namespace tarvik
