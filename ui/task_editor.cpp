/*
 * Builds the dialog for editing a task and runs opening, filling from the model and saving in
 * worker threads. The cases live in cases_, while the list and the fields are views of it:
 * showCase copies a case into the fields and caseEdited copies it back. A job raises busy_, gives
 * its worker copies of the data, and ends in opened, filled or saved, which run in the dialog's
 * thread and lower busy_ again. Outputs from a fill wait in proposal_ until they are kept or
 * discarded, and changed() compares the draft with the copy last passed to markUnchanged.
 */
#include "ui/task_editor.h"

#include "analysis/messages.h"
#include "grade/parallel_for.h"
#include "grade/text_report.h"
#include "ui/user_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tarvik {
namespace {

QString from_utf8(const std::string& text) { return QString::fromStdString(text); }
std::string to_utf8(const QString& text) { return text.toStdString(); }

QString message(HostMessage host, const std::string& first = {}, const std::string& second = {},
                const std::string& third = {})
{
    return from_utf8(format_message(host, first, second, third));
}

// A labelled field: the label's letter moves the focus to it, and names it for a screen reader.
template <typename Field>
Field* labelled(Field* field, const QString& text, QLabel*& label)
{
    // The label has no parent yet; the caller must put it in a layout, which gives it one.
    label = new QLabel(text);
    label->setBuddy(field);
    // The shortcut mark and the colon are for the eye only: "&Nazwa testu:" is announced as "Nazwa
    // testu".
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return field;
}

QPlainTextEdit* text_field(bool monospace)
{
    auto* field = new QPlainTextEdit;
    // Tab moves on to the next field, so the keyboard can leave the text; a tab character can
    // still be pasted in.
    field->setTabChangesFocus(true);
    if (monospace) {
        QFont font(QStringLiteral("Courier New"));
        // Where Courier New is not installed, the hint makes Qt look for another fixed-width font,
        // so columns still line up.
        font.setStyleHint(QFont::Monospace);
        field->setFont(font);
    }
    return field;
}

// Title for display only; the stored name is not changed. A hidden case with an empty name shows
// as "(bez nazwy) (ukryty)".
QString case_title(const DraftCase& task_case)
{
    const QString name = task_case.name.empty() ? QStringLiteral("(bez nazwy)") : from_utf8(escaped_name(task_case.name));
    return task_case.hidden ? name + QStringLiteral(" (ukryty)") : name;
}

// The first case name of the form 01, 02, … not taken yet.
std::string next_case_name(const std::vector<DraftCase>& cases)
{
    // Gaps are filled first: with 01 and 03 taken the result is 02, and after 01 to 09 comes 10.
    // Names are compared as text, so a case called "1" does not block "01". The loop ends after at
    // most one try more than there are cases.
    for (int k = 1;; ++k) {
        const std::string name = (k < 10 ? "0" : "") + std::to_string(k);
        if (std::none_of(cases.begin(), cases.end(), [&](const DraftCase& c) { return c.name == name; }))
            return name;
    }
}

} // namespace

// The dialogs reference must outlive this window. The model callback must already work during
// construction, because draft() is called at the end of it.
TaskEditor::TaskEditor(QWidget* parent, UserDialogs& dialogs, char separator, std::function<std::string()> model,
                       std::function<void(const std::string&)> showModel)
    : QDialog(parent)
    , dialogs_(dialogs)
    , model_(std::move(model))
    , showModel_(std::move(showModel))
{
    setWindowTitle(QStringLiteral("Nowe zadanie"));
    options_.separator = separator;
    options_.workers = all_cores();

    open_ = new QPushButton(QStringLiteral("O&twórz paczkę zadania (.zip)…"));
    openFolder_ = new QPushButton(QStringLiteral("Otwórz katalo&g zadania…"));
    QLabel* statement_label;
    statement_ = labelled(text_field(false), QStringLiteral("&Treść zadania (tytuł w pierwszym wierszu, Markdown):"),
                          statement_label);
    QLabel* cases_label;
    caseList_ = labelled(new QListWidget, QStringLiteral("T&esty:"), cases_label);
    add_ = new QPushButton(QStringLiteral("&Dodaj test"));
    remove_ = new QPushButton(QStringLiteral("&Usuń test"));
    QLabel *name_label, *input_label, *expected_label;
    name_ = labelled(new QLineEdit, QStringLiteral("&Nazwa testu:"), name_label);
    hidden_ = new QCheckBox(QStringLiteral("Test u&kryty (zapisany w ukryte/)"));
    input_ = labelled(text_field(true), QStringLiteral("Dane wej&ściowe:"), input_label);
    expected_ = labelled(text_field(true), QStringLiteral("&Oczekiwany wynik (konsola programu):"), expected_label);
    fill_ = new QPushButton(QStringLiteral("&Wypełnij oczekiwane z wzorca"));
    fill_->setToolTip(QStringLiteral("Wykonuje program z edytora na danych każdego testu"));

    reviewBox_ = new QGroupBox(QStringLiteral("Wyniki wzorca do przejrzenia"));
    review_ = text_field(true);
    review_->setReadOnly(true);
    review_->setAccessibleName(reviewBox_->title());
    keep_ = new QPushButton(QStringLiteral("Za&chowaj wyniki"));
    discard_ = new QPushButton(QStringLiteral("Od&rzuć"));
    auto* review_layout = new QVBoxLayout(reviewBox_);
    review_layout->addWidget(review_);
    auto* review_buttons = new QHBoxLayout;
    review_buttons->addWidget(keep_);
    review_buttons->addWidget(discard_);
    review_buttons->addStretch();
    review_layout->addLayout(review_buttons);
    // keepFilled takes this box being visible as the sign that outputs await a decision, so it
    // starts hidden.
    reviewBox_->hide();

    save_ = new QPushButton(QStringLiteral("&Zapisz paczkę (.zip)…"));
    saveLearners_ = new QPushButton(QStringLiteral("Zapisz d&la uczniów…"));
    withoutHidden_ = new QCheckBox(QStringLiteral("&Bez testów ukrytych (i ich wyników)"));
    QLabel* messages_label;
    messages_ = labelled(text_field(false), QStringLiteral("Komun&ikaty:"), messages_label);
    messages_->setReadOnly(true);
    // Beyond 200 lines the oldest ones are dropped from the top.
    messages_->setMaximumBlockCount(200);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Za&mknij"));

    auto* case_buttons = new QHBoxLayout;
    case_buttons->addWidget(add_);
    case_buttons->addWidget(remove_);
    auto* case_column = new QVBoxLayout;
    case_column->addWidget(cases_label);
    case_column->addWidget(caseList_);
    case_column->addLayout(case_buttons);
    auto* case_fields = new QFormLayout;
    case_fields->addRow(name_label, name_);
    case_fields->addRow(hidden_);
    case_fields->addRow(input_label);
    case_fields->addRow(input_);
    case_fields->addRow(expected_label);
    case_fields->addRow(expected_);
    auto* cases = new QHBoxLayout;
    cases->addLayout(case_column, 1);
    cases->addLayout(case_fields, 2);
    auto* save_row = new QHBoxLayout;
    save_row->addWidget(save_);
    save_row->addWidget(saveLearners_);
    save_row->addWidget(withoutHidden_);
    save_row->addStretch();

    auto* open_row = new QHBoxLayout;
    open_row->addWidget(open_);
    open_row->addWidget(openFolder_);
    open_row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(open_row);
    layout->addWidget(statement_label);
    layout->addWidget(statement_, 2);
    layout->addLayout(cases, 3);
    layout->addWidget(fill_, 0, Qt::AlignLeft);
    layout->addWidget(reviewBox_, 2);
    layout->addLayout(save_row);
    layout->addWidget(messages_label);
    layout->addWidget(messages_, 1);
    layout->addWidget(close);

    connect(open_, &QPushButton::clicked, this, [this] { openTask([this] { return dialogs_.taskPackName(this); }); });
    connect(openFolder_, &QPushButton::clicked, this,
            [this] { openTask([this] { return dialogs_.taskFolderName(this); }); });
    connect(add_, &QPushButton::clicked, this, &TaskEditor::addCase);
    connect(remove_, &QPushButton::clicked, this, &TaskEditor::removeCase);
    // Every change of the current row, by the user or from code, loads the fields through this
    // connection; addCase relies on it.
    connect(caseList_, &QListWidget::currentRowChanged, this, &TaskEditor::showCase);
    connect(name_, &QLineEdit::textChanged, this, &TaskEditor::caseEdited);
    connect(hidden_, &QCheckBox::toggled, this, &TaskEditor::caseEdited);
    connect(input_, &QPlainTextEdit::textChanged, this, &TaskEditor::caseEdited);
    connect(expected_, &QPlainTextEdit::textChanged, this, &TaskEditor::caseEdited);
    connect(fill_, &QPushButton::clicked, this, &TaskEditor::fillFromModel);
    connect(keep_, &QPushButton::clicked, this, &TaskEditor::keepFilled);
    connect(discard_, &QPushButton::clicked, this, &TaskEditor::discardFilled);
    connect(save_, &QPushButton::clicked, this, [this] { save(PackCopy::teacher); });
    connect(saveLearners_, &QPushButton::clicked, this, [this] {
        // The box is read at the moment of the click, so ticking it later does not affect a save
        // already started.
        save(withoutHidden_->isChecked() ? PackCopy::learners_without_hidden : PackCopy::learners);
    });
    // The Close button has the reject role, so the button box reports it as rejected.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The watchers live in the dialog's thread and deliver finished there, so these three slots
    // may touch widgets although the work ran elsewhere.
    connect(&opening_, &QFutureWatcherBase::finished, this, &TaskEditor::opened);
    connect(&filling_, &QFutureWatcherBase::finished, this, &TaskEditor::filled);
    connect(&saving_, &QFutureWatcherBase::finished, this, &TaskEditor::saved);

    statement_->setPlainText(QStringLiteral("# Tytuł zadania\n\nTreść zadania.\n"));
    // The connections exist by now, so the first case reaches the list and the fields the same way
    // as later ones. The baseline is taken after it, so that an untouched new task does not count
    // as changed.
    addCase();
    markUnchanged(draft());
    resize(760, 820);
}

// Closing ends the runs soon; the window waits for them.
TaskEditor::~TaskEditor()
{
    // The fill and save workers use stop_ through this, so the members must not go away before
    // they end. The opening worker holds copies and does not look at stop_, so it is waited for
    // until its read is over.
    stop_ = true;
    opening_.waitForFinished();
    filling_.waitForFinished();
    saving_.waitForFinished();
}

// The case fields need no reading here, since caseEdited has already stored each edit in cases_.
// The model solution is fetched anew from the callback on each call.
TaskDraft TaskEditor::draft() const
{
    return TaskDraft { to_utf8(statement_->toPlainText()), cases_, model_() };
}

// The chooser comes as a function so that the user is asked only once it is known that no work is
// under way. An empty path means the choice was cancelled, and nothing changes.
void TaskEditor::openTask(const std::function<QString()>& ask)
{
    if (busy())
        return;
    const QString path = ask();
    if (path.isEmpty())
        return;
    say({ QStringLiteral("Wczytywanie zadania…") });
    busy_ = true;
    // The worker gets the path and the size limit by value and returns an Opened, so it touches no
    // member of the dialog.
    opening_.setFuture(QtConcurrent::run([file = std::filesystem::path(path.toStdString()),
                                          max_expected = options_.limits.max_output_bytes] {
        Result<TaskDraft> draft = load_draft(file, max_expected);
        return draft ? Opened { std::move(*draft), {} } : Opened { std::nullopt, draft.reason() };
    }));
    updateControls();
}

void TaskEditor::opened()
{
    Opened result = opening_.result();
    // Lowered before showDraft, whose updateControls calls would otherwise leave the case fields
    // disabled.
    busy_ = false;
    updateControls();
    if (!result.draft) {
        say({ from_utf8(result.error) });
        return;
    }
    // Both values are taken before the draft is moved from below.
    const bool has_model = !result.draft->model_solution.empty();
    const std::string model = result.draft->model_solution;
    showDraft(std::move(*result.draft));
    // The baseline is read back from the fields, not taken from the loaded draft, because
    // changed() compares with what the statement field returns. The field may alter the text: line
    // ends of CR LF come back as LF, which would otherwise look like an edit.
    markUnchanged(draft());
    say({ has_model ? QStringLiteral("Wczytano zadanie; jego wzorzec jest teraz w edytorze.")
                    : QStringLiteral("Wczytano zadanie; nie ma w nim wzorca.") });
    if (has_model)
        showModel_(model);
}

void TaskEditor::showDraft(TaskDraft draft)
{
    // Outputs under review belong to the old cases and are matched by position, so they must go
    // before the cases are replaced.
    discardFilled();
    statement_->setPlainText(from_utf8(draft.statement));
    cases_ = std::move(draft.cases);
    // The old index means nothing in the new cases, and clearing the list can itself move the
    // current row.
    shown_ = -1;
    caseList_->clear();
    for (const DraftCase& task_case : cases_)
        caseList_->addItem(case_title(task_case));
    caseList_->setCurrentRow(cases_.empty() ? -1 : 0);
    // When there are no cases the current row may stay at -1 without a signal; this call then
    // empties and disables the fields.
    showCase(caseList_->currentRow());
}

void TaskEditor::addCase()
{
    // The case goes into cases_ before the list selects its row, since selecting it calls
    // showCase, which reads cases_ at that row.
    cases_.push_back(DraftCase { next_case_name(cases_), false, {}, std::nullopt });
    caseList_->addItem(case_title(cases_.back()));
    caseList_->setCurrentRow(static_cast<int>(cases_.size()) - 1);
    updateControls();
}

void TaskEditor::removeCase()
{
    const int row = caseList_->currentRow();
    if (row < 0 || busy())
        return;
    // The case is erased before its list row, so showCase, called by the list during the removal,
    // already sees the shortened cases_.
    cases_.erase(cases_.begin() + row);
    shown_ = -1;
    // takeItem hands the item over to the caller, hence the delete. While it runs, the list can
    // report a row counted before the removal: taking row 0 of three may announce row 1, although
    // that case is now at 0. The showCase call below loads the final row.
    delete caseList_->takeItem(row);
    showCase(caseList_->currentRow());
    updateControls();
}

void TaskEditor::showCase(int row)
{
    shown_ = row;
    // Setting a field emits its change signal. Without this flag, going from case 0 to case 1
    // would set the name, and caseEdited would at once copy case 0's input, still in its field,
    // into case 1.
    showing_ = true;
    const DraftCase none;
    // A row outside the cases, such as -1 for no selection, shows empty fields.
    const DraftCase& shown = row >= 0 && row < static_cast<int>(cases_.size()) ? cases_[row] : none;
    name_->setText(from_utf8(shown.name));
    hidden_->setChecked(shown.hidden);
    input_->setPlainText(from_utf8(shown.input));
    expected_->setPlainText(shown.expected ? from_utf8(*shown.expected) : QString());
    showing_ = false;
    updateControls();
}

// An expected output left empty is one not given yet.
void TaskEditor::caseEdited()
{
    if (showing_ || shown_ < 0)
        return;
    // One slot serves all four fields, so the whole case is rewritten whichever of them changed,
    // and the list title follows the name and the hidden mark.
    DraftCase& edited = cases_[shown_];
    edited.name = to_utf8(name_->text());
    edited.hidden = hidden_->isChecked();
    edited.input = to_utf8(input_->toPlainText());
    const QString expected = expected_->toPlainText();
    edited.expected = expected.isEmpty() ? std::nullopt : std::optional(to_utf8(expected));
    caseList_->item(shown_)->setText(case_title(edited));
}

void TaskEditor::fillFromModel()
{
    if (busy() || cases_.empty())
        return;
    std::vector<std::string> inputs;
    for (const DraftCase& task_case : cases_)
        inputs.push_back(task_case.input);
    discardFilled();
    say({ QStringLiteral("Wzorzec działa na każdym teście…") });
    stop_ = false;
    busy_ = true;
    // model_() is called here, in the dialog's thread, while the captures are built. The worker
    // runs that copy of the program, so later typing in the editor does not affect the fill.
    filling_.setFuture(QtConcurrent::run([model = model_(), inputs, options = options_, this] {
        return model_outputs(model, inputs, options, stop_);
    }));
    updateControls();
}

// The outputs are shown, and kept only when the teacher says so.
void TaskEditor::filled()
{
    proposal_ = filling_.result();
    busy_ = false;
    updateControls();
    // A check line means there is nothing to review. The box stays hidden, so keepFilled would
    // return without touching the cases.
    if (!proposal_.check_line.empty()) {
        say({ message(HostMessage::model_solution_fails_check, "program w edytorze", proposal_.check_line) });
        return;
    }
    QStringList shown, failures;
    for (std::size_t k = 0; k < proposal_.outputs.size() && k < cases_.size(); ++k) {
        const ModelOutput& output = proposal_.outputs[k];
        const QString title = QStringLiteral("Test %1:").arg(case_title(cases_[k]));
        if (output.transcript) {
            // Only this copy is trimmed; keepFilled stores the transcript from proposal_ with its
            // last newline. An output "7\n" is shown as the title, 7 and one blank line.
            QString transcript = from_utf8(*output.transcript);
            if (transcript.endsWith(QLatin1Char('\n')))
                transcript.chop(1); // the blank line below sets the cases apart
            shown << title << transcript << QString();
        } else {
            const QString failure = message(HostMessage::model_solution_run_failed, escaped_name(cases_[k].name),
                                            std::string(verdict_text(output.failure)));
            shown << title << failure + QStringLiteral(" Oczekiwany wynik tego testu zostaje bez zmian.") << QString();
            failures << failure;
        }
    }
    review_->setPlainText(shown.join(QLatin1Char('\n')));
    reviewBox_->show();
    // This works because updateControls above has enabled the button again; a disabled widget does
    // not take the focus.
    keep_->setFocus();
    say(failures.isEmpty() ? QStringList { QStringLiteral("Przejrzyj wyniki wzorca i zachowaj je albo odrzuć.") } : failures);
    updateControls();
}

void TaskEditor::keepFilled()
{
    if (!reviewBox_->isVisible())
        return;
    // Cases whose run failed have no transcript and keep the expected output they had. The copying
    // must come before discardFilled, which empties proposal_.
    for (std::size_t k = 0; k < proposal_.outputs.size() && k < cases_.size(); ++k)
        if (proposal_.outputs[k].transcript)
            cases_[k].expected = proposal_.outputs[k].transcript;
    discardFilled();
    // The fields still show the old expected output; reloading the current case also keeps a later
    // edit from writing it back.
    showCase(caseList_->currentRow());
    say({ QStringLiteral("Zachowano oczekiwane wyniki z wzorca.") });
}

// Leaves cases_ alone, so it serves as the refusal, as the tidying after keepFilled, and as the
// reset before a new fill or an opened task.
void TaskEditor::discardFilled()
{
    proposal_ = {};
    review_->clear();
    reviewBox_->hide();
}

void TaskEditor::save(PackCopy copy)
{
    if (busy())
        return;
    QString path = dialogs_.saveTaskPackName(this);
    if (path.isEmpty())
        return;
    // "zadanie" becomes "zadanie.zip", while "zadanie.ZIP" stays as it is.
    if (!path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        path += QStringLiteral(".zip");
    savedPath_ = path;
    savedCopy_ = copy;
    say({ QStringLiteral("Sprawdzanie zadania przed zapisem…") });
    stop_ = false;
    busy_ = true;
    // The statement field stays editable during a save. saved() makes this snapshot the baseline,
    // so text typed in the meantime still counts as a change.
    savingDraft_ = draft();
    saving_.setFuture(QtConcurrent::run([file = std::filesystem::path(path.toStdString()), draft = savingDraft_, copy,
                                         options = options_, this] {
        return save_task_pack(file, draft, copy, options, stop_);
    }));
    updateControls();
}

void TaskEditor::saved()
{
    const SavedPack result = saving_.result();
    busy_ = false;
    updateControls();
    // Problems leave the baseline as it was, so unsaved edits still count as changes.
    if (!result.problems.empty()) {
        QStringList lines;
        for (const std::string& problem : result.problems)
            lines << from_utf8(problem);
        say(lines);
        return;
    }
    // Saving a learners' copy does not count as saving the draft.
    if (savedCopy_ == PackCopy::teacher)
        markUnchanged(savingDraft_);
    say({ message(savedCopy_ == PackCopy::teacher ? HostMessage::task_pack_saved : HostMessage::learners_copy_saved,
                  to_utf8(savedPath_), std::to_string(result.check.cases), std::to_string(result.check.hidden)) });
}

// Contents are compared rather than a flag kept, so an edit undone by hand makes the draft
// unchanged again.
bool TaskEditor::changed() const
{
    return busy() || to_utf8(statement_->toPlainText()) != unchangedStatement_ || cases_ != unchangedCases_;
}

void TaskEditor::markUnchanged(const TaskDraft& draft)
{
    unchangedStatement_ = draft.statement;
    unchangedCases_ = draft.cases;
}

// The first wait is needed because save() does nothing while busy, the second because it only
// starts the worker. If there are unsaved edits, a cancelled file choice or a reported problem
// leaves the result false.
bool TaskEditor::saveWhole()
{
    waitForWork();
    save(PackCopy::teacher);
    waitForWork();
    return !changed();
}

// busy_ is lowered by slots that need this thread's event loop, so blocking on the futures instead
// would never end the loop. The call sleeps until events come, and the user's input is still
// handled meanwhile.
void TaskEditor::waitForWork()
{
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Adding, removing and editing cases is locked during work, so a fill's outputs still meet the
// cases they were run for when filled() shows them. The statement and the list are left out and
// stay usable.
void TaskEditor::updateControls()
{
    const bool idle = !busy();
    open_->setEnabled(idle);
    openFolder_->setEnabled(idle);
    add_->setEnabled(idle);
    remove_->setEnabled(idle && caseList_->currentRow() >= 0);
    fill_->setEnabled(idle && !cases_.empty());
    keep_->setEnabled(idle);
    save_->setEnabled(idle);
    saveLearners_->setEnabled(idle);
    for (QWidget* field : std::initializer_list<QWidget*> { name_, hidden_, input_, expected_ })
        field->setEnabled(idle && shown_ >= 0);
}

// Replaces the earlier messages instead of adding to them.
void TaskEditor::say(const QStringList& lines) { messages_->setPlainText(lines.join(QLatin1Char('\n'))); }

} // namespace tarvik
