/*
 * Builds the main window and carries a program from the editor through the check to a run, a
 * stepped run, the tests or a file. checkProgram leaves its report in checked_ and sets
 * checkPassed_, which a new run, a new stepping session and the tests ask for; an edit or a newly
 * loaded text clears the flag. The states of run_ and stepping_ decide which commands are enabled,
 * through updateActions. Opening, loading an example and quitting first pass through maybeSave, so
 * a cancelled question or a failed save stops them.
 */
#include "ui/main_window.h"

#include "analysis/check_source.h"
#include "analysis/explanation.h"
#include "interp/run.h"
#include "text/safe_write.h"
#include "text/source_file.h"
#include "ui/about_window.h"
#include "ui/console_view.h"
#include "ui/console_window.h"
#include "ui/command_icon.h"
#include "ui/cpp_highlighter.h"
#include "ui/editor_context_menu.h"
#include "ui/editor_font.h"
#include "ui/editor_key_guard.h"
#include "ui/examples_menu.h"
#include "ui/error_line_marker.h"
#include "ui/breakpoint_margin.h"
#include "ui/help_menu.h"
#include "ui/hint_panel.h"
#include "ui/host_text.h"
#include "ui/pane_focus.h"
#include "ui/task_editor.h"
#include "ui/tests_panel.h"
#include "ui/theme.h"
#include "ui/step_highlight.h"
#include "ui/prediction_bar.h"
#include "ui/stepping_session.h"
#include "ui/task_tests.h"
#include "ui/flowchart_panel.h"
#include "ui/program_pictures.h"
#include "ui/pseudocode_panel.h"
#include "ui/timeline_bar.h"
#include "ui/trace_panel.h"
#include "ui/variables_panel.h"
#include "ui/window_placement.h"
#include "ui/window_run.h"
#include "ui/window_status.h"
#include "ui/worksheet_printing.h"
#include "ui/zoom.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QGraphicsView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextBlock>
#include <QTreeWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarvik {
namespace {

// Shown when a command needs a program that passed the check.
QString check_first_message() { return host_text(HostMessage::check_first); }

// Maps a file's line break to the editor's mode; a text with neither "\r\n" nor "\r" as its break,
// an empty one included, gets Unix line ends.
QsciScintilla::EolMode eol_mode(const std::string& line_break)
{
    if (line_break == "\r\n")
        return QsciScintilla::EolWindows;
    if (line_break == "\r")
        return QsciScintilla::EolMac;
    return QsciScintilla::EolUnix;
}

// Looking at the last character is enough for all three kinds of break, since "\r\n" also ends in
// '\n'. An empty text counts as having none.
bool ends_with_line_break(const std::string& text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

MainWindow::MainWindow(std::unique_ptr<UserDialogs> dialogs, QuitFunction quit, char separator)
    : dialogs_(std::move(dialogs))
    , quit_(std::move(quit))
    , separator_(separator)
    , console_(new ConsoleWindow(this))
    , about_(new AboutWindow(this))
    , zoom_(new Zoom(this))
    , hints_(new HintPanel)
    , theme_(new Theme(this))
{
    // The order of these calls matters. createActions needs the editor and makes tests_ and
    // printing_, whose actions createMenus then lists; createLayout puts the editor into the
    // column where createDocks adds the prediction bar; createDocks also inserts its menu before
    // aboutAction_, which createMenus has placed. updateActions further down reads stepping_ and
    // so has to wait for createDocks.
    createEditor();
    createActions();
    createMenus();
    createToolBar();
    createLayout();
    createDocks();
    createStatusBar();
    zoom_->follow(*editor_);
    zoom_->follow(*reportPanel_);
    zoom_->follow(*hints_->text());
    zoom_->follow(*console_->view());
    zoom_->follow(*variablesPanel_);
    zoom_->follow(*tracePanel_);
    zoom_->follow(*predictionBar_);
    zoom_->follow(*tests_->panel());
    updateActions();
    updateCaption();
    paneFocus_ = new PaneFocus(*this, { editor_, predictionBar_->field(), reportPanel_, hints_->text(), variablesPanel_->table(), tracePanel_->table(),
                                         tracePanel_->timeline()->slider(), tests_->panel()->table(), pictures_->flowchart()->view(), pictures_->pseudocode() });
    // Connected before setContrast, so that a change it signals already reaches applyColours. That
    // method uses paneFocus_, which is why the pane focus is made earlier still.
    connect(theme_, &Theme::changed, this, &MainWindow::applyColours);
    theme_->setContrast(Theme::desktop_contrast());

    // The window hides itself while the console or the about window is open; their closing is what
    // brings it back.
    connect(console_, &ConsoleWindow::closed, this, &QWidget::show);
    connect(about_, &AboutWindow::closed, this, &QWidget::show);
}

// The run goes before the console it writes to.
MainWindow::~MainWindow()
{
    delete run_;
}

void MainWindow::createEditor()
{
    editor_ = new QsciScintilla;
    // Keeps the editor's bytes in UTF-8, the form in which editorText and setEditorText pass them
    // without converting.
    editor_->setUtf8(true);
    editor_->setLexer(new CppHighlighter(editor_));
    editor_->setMarginType(0, QsciScintilla::NumberMargin);
    editor_->setMarginsFont(editor_font(8));
    editor_->setMarginWidth(0, QStringLiteral("000000"));
    editor_->setMarginType(1, QsciScintilla::SymbolMargin);
    editor_->setMarginWidth(1, 14);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE, QsciScintillaBase::CARETSTYLE_BLOCK);
    editor_->setAutoIndent(true);
    editor_->setIndentationsUseTabs(false);
    editor_->setTabWidth(4);
    editor_->setEolMode(QsciScintilla::EolUnix);
    // The horizontal scroll range starts at one pixel and, with tracking on, grows to the widest
    // line displayed. Without this pair Scintilla's fixed default width would let short programs
    // scroll far into empty space.
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    editor_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    errorMarker_ = new ErrorLineMarker(*editor_);
    errorMarker_->setParent(this);
    new EditorKeyGuard(*editor_);
    new EditorContextMenu(*editor_);
    connect(editor_, &QsciScintilla::textChanged, this, &MainWindow::editorChanged);
    connect(editor_, &QsciScintilla::modificationChanged, this, &MainWindow::updateCaption);
}

// An & in a text marks the letter that Alt (or the letter, in an open menu)
// chooses; it is not shown.
void MainWindow::createActions()
{
    // The handler is generic because some commands name a member function and others pass a
    // lambda. With this window as the context object, both kinds are disconnected when the window
    // is destroyed.
    auto action = [this](const QString& text, QKeySequence keys, auto handler) {
        auto* a = new QAction(text, this);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    openAction_ = action(QStringLiteral("&Otworz"), QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::openFileFromDialog);
    saveAction_ = action(QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::saveFile);
    quitAction_ = action(QStringLiteral("&Koniec"), QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::quitAfterAsking);
    checkAction_ = action(QStringLiteral("&Sprawdz"), QKeySequence(Qt::Key_F9), &MainWindow::checkProgram);
    runAction_ = action(QStringLiteral("&Wykonaj"), QKeySequence(Qt::Key_F10), &MainWindow::runProgram);
    stopAction_ = action(QStringLiteral("&Zatrzymaj"), QKeySequence(), &MainWindow::stopRun);
    showConsoleAction_ = action(QStringLiteral("Pokaż &konsolę"), QKeySequence(), &MainWindow::showConsole);
    aboutAction_ = action(QStringLiteral("&O Programie"), QKeySequence(), &MainWindow::showAbout);
    openAction_->setIcon(command_icon(QStringLiteral("document-open")));
    saveAction_->setIcon(command_icon(QStringLiteral("document-save")));
    checkAction_->setIcon(command_icon(QStringLiteral("tools-check-spelling")));
    runAction_->setIcon(command_icon(QStringLiteral("media-playback-start")));
    stopAction_->setIcon(command_icon(QStringLiteral("media-playback-stop")));
    // The tests take their program through checkedSource, so a request without a passed check
    // gives them no text and shows the user the message instead.
    tests_ = new TaskTests(*this, *dialogs_, separator_, [this] { return checkedSource(); });
    newTaskAction_ = action(QStringLiteral("&Nowe zadanie…"), QKeySequence(), &MainWindow::showTaskEditor);
    printing_ = new WorksheetPrinting(*this, *dialogs_, separator_, [this] {
        const QString name = filePath_.isEmpty() ? QStringLiteral("Nowy program") : QFileInfo(filePath_).fileName();
        return WorksheetPrinting::Program { editorText(), name };
    });
    // The editor's own Ctrl+T swaps lines; the tests' shortcut takes its place.
    editor_->standardCommands()->find(QsciCommand::LineTranspose)->setKey(0);
    // predictionBar_, stepping_ and breakpoints_ do not exist yet at this point. The lambdas
    // capture the window and read the pointers when the action fires, by which time createDocks
    // has set them.
    stepAction_ = action(QStringLiteral("K&rok"), QKeySequence(Qt::Key_F8), [this] { predictionBar_->step(); });
    stepBackAction_ = action(QStringLiteral("Krok ws&tecz"), QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { stepping_->stepBack(); });
    runToCursorAction_ = action(QStringLiteral("Wykonaj &do kursora"), QKeySequence(Qt::Key_F4), [this] { stepping_->runToCursor(); });
    breakpointAction_ = action(QStringLiteral("&Punkt zatrzymania"), QKeySequence(Qt::Key_F5), [this] { breakpoints_->toggleAtCaret(); });
    // Gets no handler here: the action is handed to the prediction bar in createDocks.
    predictAction_ = new QAction(QStringLiteral("Prz&ewiduj"), this);
    predictAction_->setIcon(command_icon(QStringLiteral("dialog-question")));
    // The main window is hidden during a run, and a shortcut works only in a window that holds its
    // action, so the console is given the run and step actions as well.
    console_->addActions({ runAction_, stopAction_, stepAction_, stepBackAction_, runToCursorAction_, breakpointAction_ });

    // The zoom keys work in the console window too.
    const auto zoom_action = [this](QList<QKeySequence> keys, void (Zoom::*change)()) {
        auto* a = new QAction(this);
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, zoom_, change);
        addAction(a);
        console_->addAction(a);
    };
    // Ctrl with = is added because on many keyboards + shares that key and would otherwise need
    // Shift.
    zoom_action({ QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal) }, &Zoom::zoomIn);
    zoom_action({ QKeySequence::ZoomOut }, &Zoom::zoomOut);
    zoom_action({ QKeySequence(Qt::CTRL | Qt::Key_0) }, &Zoom::reset);
}

void MainWindow::createMenus()
{
    QMenu* file_menu = menuBar()->addMenu(QStringLiteral("&Pilk"));
    file_menu->addActions({ openAction_, saveAction_ });
    file_menu->addSeparator();
    file_menu->addActions({ printing_->saveAction(), printing_->saveKeyAction(), printing_->printAction() });
    file_menu->addSeparator();
    file_menu->addAction(quitAction_);
    QMenu* compiler_menu = menuBar()->addMenu(QStringLiteral("&Kompilator"));
    compiler_menu->addActions({ checkAction_, runAction_, stopAction_, showConsoleAction_ });
    compiler_menu->addSeparator();
    compiler_menu->addActions({ stepAction_, stepBackAction_, runToCursorAction_, breakpointAction_ });
    compiler_menu->addSeparator();
    compiler_menu->addAction(predictAction_);
    QMenu* tests_menu = menuBar()->addMenu(QStringLiteral("&Testy"));
    tests_menu->addActions({ tests_->chooseAction(), tests_->choosePackAction(), tests_->runAction() });
    tests_menu->addSeparator();
    tests_menu->addAction(newTaskAction_);
    examplesMenu_ = new ExamplesMenu(QStringLiteral("P&rzykłady"), this);
    // A plain example replaces the editor's text through openExample, whereas a task goes to
    // tests_, which createActions has already made.
    connect(examplesMenu_, &ExamplesMenu::chosen, this, &MainWindow::openExample);
    connect(examplesMenu_, &ExamplesMenu::taskChosen, tests_, &TaskTests::openTask);
    menuBar()->addMenu(examplesMenu_);
    menuBar()->addAction(aboutAction_);
    menuBar()->addMenu(new HelpMenu(*hints_, *zoom_, this));
}

void MainWindow::createToolBar()
{
    QToolBar* tools = addToolBar(QStringLiteral("Polecenia"));
    tools->setMovable(false);
    tools->setFloatable(false);
    // A main window's context menu lists its tool bars by this action; disabling it keeps the bar
    // from being hidden there.
    tools->toggleViewAction()->setEnabled(false);
    tools->addActions({ openAction_, saveAction_ });
    tools->addSeparator();
    tools->addActions({ checkAction_, runAction_, stopAction_ });
    tools->addSeparator();
    tools->addAction(predictAction_);
}

void MainWindow::createLayout()
{
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    reportPanel_ = new QPlainTextEdit;
    reportPanel_->setLineWrapMode(QPlainTextEdit::NoWrap);
    reportPanel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportPanel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Mouse events of a scrolling text widget arrive at its viewport, so the filter that catches
    // double clicks sits there and not on the panel itself.
    reportPanel_->viewport()->installEventFilter(this);
    reportPanel_->setAccessibleName(QStringLiteral("Raport"));
    reportPanel_->setAccessibleDescription(QStringLiteral("Wynik sprawdzania programu: pierwszy błąd albo informacja, że program jest poprawny"));
    editor_->setAccessibleName(QStringLiteral("Program"));
    editor_->setAccessibleDescription(QStringLiteral("Tekst programu w języku Tarvika"));
    // Lets eventFilter share out the heights again whenever the hint appears or disappears.
    hints_->installEventFilter(this);

    // Small enough for the editor's 60 % at 800 by 600: two lines of the
    // report, three of the hint, each scrolled for the rest.
    const int line = reportPanel_->fontMetrics().lineSpacing();
    reportPanel_->setMinimumHeight(2 * line + 2 * reportPanel_->frameWidth() + reportPanel_->horizontalScrollBar()->sizeHint().height());
    hints_->text()->setMinimumHeight(3 * line + 2 * hints_->text()->frameWidth() + 4);

    // The editor, and Przewiduj's bar under it (createDocks).
    auto* editor_pane = new QWidget;
    auto* editor_column = new QVBoxLayout(editor_pane);
    editor_column->setContentsMargins(0, 0, 0, 0);
    editor_column->setSpacing(2);
    editor_column->addWidget(editor_);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(editor_pane);
    splitter_->addWidget(reportPanel_);
    splitter_->addWidget(hints_);
    // Extra height goes to the editor pane, the one pane with a stretch factor; fitPanes then sets
    // the exact sizes.
    splitter_->setStretchFactor(0, 1);
    splitter_->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(splitter_);
    setCentralWidget(frame);

    resize(785, 497 + menuBar()->sizeHint().height());
    centre_on_screen(*this);
}

void MainWindow::createStatusBar()
{
    statusBar()->setSizeGripEnabled(true);
    status_ = new WindowStatus(*statusBar(), *editor_);
}

// A finished run stays in run_ until the next one replaces it, because its outcome and error span
// are still read. Having a run is therefore not enough; its state has to be looked at too.
bool MainWindow::runInProgress() const
{
    return run_ && run_->state() != WindowRun::State::finished;
}

// The panels of a stepped run, shown when it starts.
void MainWindow::createDocks()
{
    breakpoints_ = new BreakpointMargin(*editor_);
    breakpoints_->setParent(this);
    stepHighlight_ = new StepHighlight(*editor_);
    stepHighlight_->setParent(this);
    variablesPanel_ = new VariablesPanel;
    tracePanel_ = new TracePanel(*dialogs_);
    auto dock = [this](const QString& title, QWidget* panel, Qt::DockWidgetArea area) {
        auto* d = new QDockWidget(title, this);
        d->setObjectName(title);
        d->setWidget(panel);
        addDockWidget(area, d);
        d->hide();
        return d;
    };
    // Beside the editor, which keeps its height while a program is stepped.
    QDockWidget* variables = dock(QStringLiteral("Zmienne"), variablesPanel_, Qt::RightDockWidgetArea);
    QDockWidget* trace = dock(QStringLiteral("Tabela śledzenia"), tracePanel_, Qt::RightDockWidgetArea);
    variablesDock_ = variables;
    traceDock_ = trace;
    variablesPanel_->table()->setAccessibleName(QStringLiteral("Zmienne"));
    variablesPanel_->table()->setAccessibleDescription(QStringLiteral("Nazwa, typ i wartość każdej zmiennej programu"));
    tracePanel_->table()->setAccessibleName(QStringLiteral("Tabela śledzenia"));
    tracePanel_->table()->setAccessibleDescription(QStringLiteral("Wykonane kroki programu: krok, wiersz, instrukcja, warunek i wartości"));

    // Hands the session a pointer to the window's own report, not a copy, or null once the user
    // has been told to check first. The check command, which overwrites checked_, is disabled
    // while a program is stepped.
    const auto passed_check = [this]() -> const CheckReport* {
        if (!checkPassed_) {
            showMessage(check_first_message());
            return nullptr;
        }
        return &checked_;
    };
    stepping_ = new SteppingSession({ *this, *editor_, *console_, *breakpoints_, *stepHighlight_, *variablesPanel_, *tracePanel_, *dialogs_ },
                                    passed_check, this);
    connect(stepping_, &SteppingSession::started, this, [variables, trace] {
        variables->show();
        trace->show();
    });
    connect(stepping_, &SteppingSession::stateChanged, this, &MainWindow::updateActions);
    connect(stepping_, &SteppingSession::stateChanged, this, &MainWindow::updateStepStatus);
    connect(stepping_, &SteppingSession::finished, this, [this](const RunOutcome& outcome) { status_->showRunEnded(outcome); });
    predictionBar_ = new PredictionBar(*stepping_, *predictAction_, *editor_);
    // The editor's parent is the pane built in createLayout, so the bar lands in that column,
    // directly below the editor.
    editor_->parentWidget()->layout()->addWidget(predictionBar_);
    pictures_ = new ProgramPictures({ *this, *editor_, *stepping_, *dialogs_, *zoom_ });
    menuBar()->insertMenu(aboutAction_, pictures_->menu());
    // Widok: the pictures of the program, then the looks.
    pictures_->menu()->addMenu(theme_->createMenu(pictures_->menu()));
}

// Has to be called after each change of run_ or stepping_, since nothing else updates these
// states. Run stays enabled while stepping, because runProgram then passes the command on to the
// session, and stopping covers both kinds of run.
void MainWindow::updateActions()
{
    const bool running = runInProgress();
    const bool stepping = stepping_->active();
    checkAction_->setEnabled(!running && !stepping);
    runAction_->setEnabled(!running);
    openAction_->setEnabled(!running && !stepping);
    examplesMenu_->setEnabled(!running && !stepping);
    stopAction_->setEnabled(running || stepping);
    showConsoleAction_->setEnabled(running);
    stepAction_->setEnabled(!running);
    runToCursorAction_->setEnabled(!running);
    stepBackAction_->setEnabled(stepping_->canStepBack());
    // The report and the step marks refer to lines of the text as it was checked; an edit in the
    // middle of stepping would shift those lines and clear checkPassed_.
    editor_->setReadOnly(stepping);
}

// While a program is stepped: its step, or that its cin waits.
void MainWindow::updateStepStatus()
{
    // Without a controller the status bar is left alone, so the message about the ended run is not
    // overwritten.
    const StepController* controller = stepping_->controller();
    if (!controller)
        return;
    if (controller->state() == StepController::State::needs_input)
        status_->showWaitingForInput();
    else
        status_->showStep(controller->steps_done());
}

void MainWindow::updateCaption()
{
    // Qt replaces "[*]" by an asterisk while the window is marked modified and by nothing
    // otherwise: main.cpp gives "main.cpp* — Tarvik" after an edit and "main.cpp — Tarvik" after a
    // save.
    setWindowTitle(filePath_.isEmpty() ? QStringLiteral("Tarvik[*]")
                                       : QFileInfo(filePath_).fileName() + QStringLiteral("[*] — Tarvik"));
    setWindowModified(editor_->isModified());
}

std::string MainWindow::editorText() const
{
    // The pointer leads into Scintilla's own buffer and holds only until the text changes, so the
    // bytes are copied at once. Taking the length from the editor keeps a text with zero bytes
    // whole.
    const auto length = static_cast<std::size_t>(editor_->SendScintilla(QsciScintillaBase::SCI_GETTEXTLENGTH));
    const auto* data = reinterpret_cast<const char*>(editor_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return std::string(data, length);
}

void MainWindow::setEditorText(const std::string& text)
{
    editor_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    // The length is passed explicitly, so the text may contain zero bytes. Clearing and appending
    // can each fire textChanged, so editorChanged may run in the middle of a load.
    editor_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
    // Without this, undo after opening a file would bring back the previous program under the new
    // file's name.
    editor_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    editor_->setCursorPosition(0, 0);
    editor_->setModified(false);
}

void MainWindow::editorChanged()
{
    // The old result no longer describes the text, so running and testing need a new check. The
    // report in checked_ is kept, which lets a double click in the report still find its line.
    checkPassed_ = false;
    errorMarker_->clear();
    hints_->clear();
    // While a program runs or is stepped, the status bar describes that run and is left to it.
    if (!runInProgress() && !stepping_->active())
        status_->clear();
}

bool MainWindow::openFile(const QString& path)
{
    // The file is read completely before anything in the window changes, so a failed read leaves
    // the current program, its name and its check as they were.
    Result<std::string> bytes = read_source_file(QFile::encodeName(path).toStdString());
    if (!bytes) {
        showMessage(host_text(HostMessage::cannot_open_file, QString::fromStdString(failure_reason(bytes.failure()))));
        return false;
    }
    showText(decode_text(std::move(*bytes)), path);
    return true;
}

// A copy without a file name: saving asks for one.
// One editor for the session, its model solution the program in the editor.
void MainWindow::showTaskEditor()
{
    if (!taskEditor_) {
        taskEditor_ = new TaskEditor(this, *dialogs_, separator_, [this] { return editorText(); },
                                     [this](const std::string& model) { openExample(QByteArray::fromStdString(model)); });
        zoom_->follow(*taskEditor_);
    }
    taskEditor_->show();
    taskEditor_->raise();
    taskEditor_->activateWindow();
}

void MainWindow::openExample(const QByteArray& source)
{
    // The run is tested first, so the user is not asked about unsaved changes when the example
    // could not be opened anyway. Cancelling the question keeps the present text.
    if (runInProgress() || !maybeSave())
        return;
    showText(decode_text(source.toStdString()), QString());
}

void MainWindow::showText(const DecodedText& decoded, const QString& path)
{
    setEditorText(decoded.text);
    // Affects line breaks typed from now on and does not convert those already in the text. In a
    // file read with "\r\n", Enter adds "\r\n" again instead of mixing two kinds.
    editor_->setEolMode(eol_mode(decoded.format.line_break));
    fileFormat_ = decoded.format;
    filePath_ = path;
    // With no report lines left, goToReportPlace turns down any line number, so a click cannot
    // lead to a place from the previous program.
    checked_ = {};
    reportPanel_->clear();
    // Cleared here as well as in editorChanged, because replacing an empty text by another empty
    // one need not signal a change.
    checkPassed_ = false;
    errorMarker_->clear();
    hints_->clear();
    variablesPanel_->clear();
    tracePanel_->clear();
    status_->clear();
    status_->showEncoding(fileFormat_.encoding);
    updateCaption();
}

void MainWindow::openFileFromDialog()
{
    if (runInProgress() || !maybeSave())
        return;
    const QString path = dialogs_->openFileName(this, filePath_);
    if (!path.isEmpty())
        openFile(path);
}

// Asks for a path each time, offering the present one. Returns true only when the file was
// written; a cancelled dialog, a failed encoding and a failed write all give false, which
// maybeSave passes on so that quitting or opening stops.
bool MainWindow::saveFile()
{
    const QString path = dialogs_->saveFileName(this, filePath_);
    if (path.isEmpty())
        return false;
    std::string text = editorText();
    // Restores the final break the file had when it was opened: "int x;" from a "\r\n" file is
    // written as "int x;\r\n". A text that already ends in a break gets no second one, and an
    // empty text stays empty. The addition goes into the file, not into the editor.
    if (fileFormat_.final_line_break && !text.empty() && !ends_with_line_break(text))
        text += fileFormat_.line_break;
    // Encoding comes before writing, so a text that cannot be expressed in the file's encoding
    // leaves the file on disk untouched.
    const Result<std::string> bytes = encode_text(text, fileFormat_);
    if (!bytes) {
        showMessage(host_text(HostMessage::cannot_save_file, QString::fromStdString(bytes.reason())));
        return false;
    }
    const Result<Done> written = write_file_safely(QFile::encodeName(path).toStdString(), *bytes);
    if (!written) {
        showMessage(host_text(HostMessage::cannot_save_file, QString::fromLocal8Bit(written.reason())));
        return false;
    }
    // The name and the unmodified state change only after a successful write; after a failure the
    // program still counts as unsaved and the user will be asked again.
    filePath_ = path;
    editor_->setModified(false);
    updateCaption();
    return true;
}

// True means that the text may now be replaced or dropped: it was unchanged, was saved, or the
// user gave it up.
bool MainWindow::maybeSave()
{
    return !editor_->isModified()
        || askBeforeLosing(UserDialogs::Unsaved::program, this, [this] { return saveFile(); });
}

// The task's draft is shown while its question is asked.
bool MainWindow::maybeSaveTask()
{
    if (!taskEditor_ || !taskEditor_->changed())
        return true;
    showTaskEditor();
    return askBeforeLosing(UserDialogs::Unsaved::task, taskEditor_, [this] { return taskEditor_->saveWhole(); });
}

bool MainWindow::askBeforeLosing(UserDialogs::Unsaved what, QWidget* parent, const std::function<bool()>& save)
{
    switch (dialogs_->askSaveChanges(parent, what)) {
    // The result of saving is the answer, so choosing to save and then cancelling the file dialog
    // counts as a cancel and loses nothing.
    case UserDialogs::Answer::save: return save();
    case UserDialogs::Answer::discard: return true;
    case UserDialogs::Answer::cancel: return false;
    }
    return false;
}

void MainWindow::quitNow()
{
    // A window run, a stepped run and the tests are told to stop before the quit function is
    // called.
    stopRun();
    tests_->stop();
    quit_(-1);
}

void MainWindow::quitAfterAsking()
{
    // The program's question comes first; cancelling it skips the question about the task.
    if (maybeSave() && maybeSaveTask())
        quitNow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave() || !maybeSaveTask()) {
        event->ignore();
        return;
    }
    event->accept();
    quitNow();
}

void MainWindow::checkProgram()
{
    if (runInProgress())
        return;
    std::string source = editorText();
    checked_ = check_source(source, separator_);
    // Needs the source, so it has to come before the next line moves the text into the hint panel.
    const std::optional<Explanation> explanation = explain_check(source, checked_);
    hints_->showCheck(std::move(source), checked_, explanation);
    pictures_->showCheck(checked_);
    QStringList lines;
    for (const ReportLine& line : checked_.lines)
        lines << QString::fromStdString(line.text);
    reportPanel_->setPlainText(lines.join(QLatin1Char('\n')));
    reportPanel_->verticalScrollBar()->setValue(reportPanel_->verticalScrollBar()->maximum()); // the verdict in view
    status_->showCheck(lines.isEmpty() ? QString() : lines.last());
    // The flag is only set here; clearing it is the work of editorChanged and showText.
    if (checked_.passed)
        checkPassed_ = true;
    errorMarker_->mark(error_marks(checked_, explanation));
}

void MainWindow::runProgram()
{
    if (runInProgress())
        return;
    // Comes before the test of checkPassed_: when the session takes the command, the run goes on
    // to a breakpoint there and no new console run is started.
    if (stepping_->takesRun()) {
        stepping_->runToBreakpoint();
        return;
    }
    if (!checkPassed_) {
        showMessage(check_first_message());
        return;
    }
    if (run_) // deleted later: its end may still be being reported
        run_->deleteLater();
    console_->clearConsole();
    hints_->clear();
    errorMarker_->clear();
    console_->show();
    hide();
    run_ = new WindowRun(resolve(checked_), *console_, this);
    // Connected before the start, so that even a run ending at once is reported.
    connect(run_, &WindowRun::finished, this, &MainWindow::runFinished);
    run_->start();
    status_->showRunStarted();
    updateActions();
}

void MainWindow::runFinished()
{
    updateActions();
    const RunOutcome& outcome = run_->outcome();
    status_->showRunEnded(outcome);
    // The statement of a run-time error stays marked until the next edit or run.
    errorMarker_->mark(run_error_marks(hints_->showRun(checked_, run_->errorSpan(), outcome)));
    // The main window is hidden during a run, so the message belongs to the console when that is
    // visible. If the user has closed the console, the main window is back and becomes the parent.
    if (outcome.status == RunOutcome::Status::abandoned)
        dialogs_->showMessage(console_->isVisible() ? static_cast<QWidget*>(console_) : this,
                              QString::fromStdString(outcome.error_text));
}

std::optional<std::string> MainWindow::checkedSource()
{
    // The editor's present text is the text that passed, because any edit in between would have
    // cleared the flag.
    if (checkPassed_)
        return editorText();
    showMessage(check_first_message());
    return std::nullopt;
}

void MainWindow::stopRun()
{
    stepping_->stop();
    // Also reached from quitNow, possibly before the first run, when run_ is still null.
    if (run_)
        run_->stop();
}

// Brings back the console of the run in progress.
void MainWindow::showConsole()
{
    console_->show();
    console_->raise();
    console_->activateWindow();
    hide();
}

void MainWindow::showAbout()
{
    about_->show();
    hide();
}

void MainWindow::showMessage(const QString& text)
{
    dialogs_->showMessage(this, text);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == hints_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        fitPanes();
    if (watched == reportPanel_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The report is joined with one "\n" between lines, so the number of the clicked block is
        // the index into checked_.lines: the third line has block number 2. The event is still
        // passed on, so the double click selects its word as usual.
        goToReportPlace(reportPanel_->cursorForPosition(mouse->position().toPoint()).blockNumber());
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Sizes are set anew, so a division the user made by dragging a handle lasts until the next
    // resize or the next change of the hint's visibility.
    fitPanes();
}

// The editor keeps at least 60 % of the window's height; the report and the
// hint share the rest, each up to the lines it needs.
void MainWindow::fitPanes()
{
    // Three panes have two handles between them, two panes have one. isVisibleTo is used because
    // it answers for the hint's own state even while the whole window is hidden during a run.
    const int total = splitter_->height() - splitter_->handleWidth() * (hints_->isVisibleTo(this) ? 2 : 1);
    const int line = reportPanel_->fontMetrics().lineSpacing();
    const int report_wanted = line * 5 + 2 * reportPanel_->frameWidth() + reportPanel_->horizontalScrollBar()->sizeHint().height();
    const int hint_wanted = hints_->isVisibleTo(this) ? hints_->sizeHint().height() + line * 4 : 0;
    // Integer division rounds down, and the added 1 makes up for it: a height of 601 gives 360 + 1
    // = 361, above the exact 360.6. If the wanted heights leave the editor more than that, it
    // takes the larger share.
    const int editor = std::max(total - report_wanted - hint_wanted, height() * 3 / 5 + 1);
    const int rest = std::max(total - editor, 0);
    // With height 600, total 500, report_wanted 110 and hint_wanted 150, the editor gets 361 and
    // rest is 139; the report gets min(110, 55) = 55, if its minimum is no larger, and the hint
    // 84. Without a hint the editor gets 390 and the report the whole remaining 110.
    const int report = hint_wanted > 0 ? std::max(std::min(report_wanted, rest * 2 / 5), reportPanel_->minimumHeight()) : rest;
    splitter_->setSizes({ editor, report, std::max(rest - report, 0) });
}

void MainWindow::applyColours(const Colours& colours)
{
    // The cast holds because createEditor gives the editor a CppHighlighter and no other lexer is
    // set in this class.
    static_cast<CppHighlighter*>(editor_->lexer())->setColours(colours);
    errorMarker_->setColours(colours);
    stepHighlight_->setColours(colours);
    breakpoints_->setColours(colours);
    console_->view()->setColours(colours);
    variablesPanel_->setColours(colours);
    predictionBar_->setColours(colours);
    tracePanel_->timeline()->setColours(colours);
    tests_->panel()->setColours(colours);
    paneFocus_->setFrameColour(colours.focus_frame);
}

// Moves the caret to the place a report line names (the start of its line,
// or the rejected character's column).
void MainWindow::goToReportPlace(int report_line)
{
    if (report_line < 0 || report_line >= static_cast<int>(checked_.lines.size()))
        return;
    const Place& place = checked_.lines[static_cast<std::size_t>(report_line)].place;
    // A negative line marks a report line that names no place, so the caret stays where it is.
    if (place.line < 0)
        return;
    const int line = static_cast<int>(std::min<std::int64_t>(place.line, editor_->lines() - 1));
    const int column = static_cast<int>(std::max<std::int64_t>(place.column - 1, 0));
    if (line < 0)
        return;
    editor_->setCursorPosition(line, column);
    editor_->ensureLineVisible(line);
    editor_->setFocus();
}

} // namespace tarvik
