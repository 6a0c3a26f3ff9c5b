/*
 * Declares the program's Qt main window, which keeps in one object the open file's path and
 * format, the report of the last check and a pointer to the last run. Commands are plain public
 * functions, so code holding the window can call them without going through an action. The
 * accessors beside them are inline and hand out the window's own parts; zoom(), theme() and
 * paneFocus() dereference their pointers, so these must be set before the first call.
 */
#pragma once

#include "analysis/check_source.h"
#include "text/text_codec.h"
#include "ui/user_dialogs.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Declared outside the namespace, because inside it these would become new types such as
// tarvik::QAction, unrelated to Qt's.
class QAction;
class QDockWidget;
class QPlainTextEdit;
class QSplitter;
class QsciScintilla;

namespace tarvik {

// The header uses these only through pointers and references, so their names are enough here; code
// that calls their members has to include their own headers.
class AboutWindow;
class ConsoleWindow;
class ErrorLineMarker;
class ExamplesMenu;
class HintPanel;
class WindowRun;
class WindowStatus;
class Zoom;
class TaskTests;
class TaskEditor;
class BreakpointMargin;
class StepHighlight;
class SteppingSession;
class TracePanel;
class VariablesPanel;
class Theme;
struct Colours;
class PaneFocus;
class PredictionBar;
class ProgramPictures;
class WorksheetPrinting;

// The main window: editor, report panel and commands. Owns the token list,
// the variable store and the check flag, and hands the work to the core.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    using QuitFunction = std::function<void(int status)>;

    // The unique_ptr is taken by value, so the caller must move its dialogs in and gives up
    // ownership.
    MainWindow(std::unique_ptr<UserDialogs> dialogs, QuitFunction quit, char separator);
    ~MainWindow() override;

    // Opens a file without the dialog, as at start-up; false when it cannot be read.
    bool openFile(const QString& path);

    // Starts as false, so a window that has checked nothing yet reports no pass.
    bool checkPassed() const { return checkPassed_; }
    bool runInProgress() const;
    // The last run, null before the first.
    const WindowRun* lastRun() const { return run_; }
    // A reference into the stored report, not a copy: it dies with the window, and what it shows
    // changes when checked_ does. A caller that must keep the tokens over another check needs its
    // own copy.
    const TokenList& tokenList() const { return checked_.tokens; }

    // Here and below, const covers only the pointer member: a const window still hands out widgets
    // and actions the caller can change.
    QsciScintilla* editor() const { return editor_; }
    QPlainTextEdit* reportPanel() const { return reportPanel_; }
    ConsoleWindow* console() const { return console_; }
    AboutWindow* about() const { return about_; }
    TaskTests* tests() const { return tests_; }
    // Null until "Nowe zadanie…" first opens it.
    TaskEditor* taskEditor() const { return taskEditor_; }
    QAction* newTaskAction() const { return newTaskAction_; }
    HintPanel* hintPanel() const { return hints_; }

    QAction* openAction() const { return openAction_; }
    QAction* checkAction() const { return checkAction_; }
    QAction* runAction() const { return runAction_; }
    QAction* stopAction() const { return stopAction_; }
    QAction* showConsoleAction() const { return showConsoleAction_; }
    ExamplesMenu* examplesMenu() const { return examplesMenu_; }
    WindowStatus* status() const { return status_; }
    // Every panel follows it.
    Zoom& zoom() const { return *zoom_; }
    QAction* stepAction() const { return stepAction_; }
    QAction* stepBackAction() const { return stepBackAction_; }
    QAction* runToCursorAction() const { return runToCursorAction_; }
    QAction* predictAction() const { return predictAction_; }
    PredictionBar* predictionBar() const { return predictionBar_; }
    QAction* breakpointAction() const { return breakpointAction_; }

    SteppingSession* stepping() const { return stepping_; }
    BreakpointMargin* breakpoints() const { return breakpoints_; }
    StepHighlight* stepHighlight() const { return stepHighlight_; }
    VariablesPanel* variablesPanel() const { return variablesPanel_; }
    TracePanel* tracePanel() const { return tracePanel_; }
    QDockWidget* variablesDock() const { return variablesDock_; }
    QDockWidget* traceDock() const { return traceDock_; }
    ErrorLineMarker* errorMarker() const { return errorMarker_; }
    Theme& theme() const { return *theme_; }
    PaneFocus& paneFocus() const { return *paneFocus_; }
    ProgramPictures* pictures() const { return pictures_; }
    WorksheetPrinting* printing() const { return printing_; }

    void openFileFromDialog();
    bool saveFile();
    void quitAfterAsking();
    void checkProgram();
    void runProgram();
    void stopRun();
    void showConsole();
    void showAbout();
    void openExample(const QByteArray& source);
    void showTaskEditor();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Sees only the events of objects on which the window was installed as a filter. Returning
    // true ends the event there, so its target never gets it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createEditor();
    void createActions();
    void createMenus();
    void createToolBar();
    void createLayout();
    void createStatusBar();
    void createDocks();
    void updateActions();
    void updateCaption();
    void updateStepStatus();
    void fitPanes();
    void applyColours(const Colours& colours);

    void showText(const DecodedText& decoded, const QString& path);
    void editorChanged();
    // Each asks before unsaved changes are lost; true to go on.
    bool maybeSave();
    bool maybeSaveTask();
    // The save step is passed in as a function, and its bool result lets a failed save be told
    // from a finished one. Unsaved is nested in UserDialogs, so that class has to be included in
    // full, not just declared ahead.
    bool askBeforeLosing(UserDialogs::Unsaved what, QWidget* parent, const std::function<bool()>& save);
    void quitNow();
    void showMessage(const QString& text);
    void goToReportPlace(int report_line);
    // An empty optional is not the same as an empty string: a program of length zero is still a
    // value.
    std::optional<std::string> checkedSource();
    void runFinished();

    std::string editorText() const;
    void setEditorText(const std::string& text);

    // Members are destroyed before the QWidget base deletes the window's child widgets. A child's
    // destructor must therefore not reach back for the dialogs, quit_ or the check report.
    std::unique_ptr<UserDialogs> dialogs_;
    QuitFunction quit_;
    const char separator_;

    QAction* openAction_ { nullptr };
    QAction* saveAction_ { nullptr };
    QAction* quitAction_ { nullptr };
    QAction* checkAction_ { nullptr };
    QAction* runAction_ { nullptr };
    QAction* stopAction_ { nullptr };
    QAction* showConsoleAction_ { nullptr };
    QAction* aboutAction_ { nullptr };
    ExamplesMenu* examplesMenu_ { nullptr };
    QAction* stepAction_ { nullptr };
    QAction* stepBackAction_ { nullptr };
    QAction* runToCursorAction_ { nullptr };
    QAction* predictAction_ { nullptr };
    PredictionBar* predictionBar_ { nullptr };
    QAction* breakpointAction_ { nullptr };

    QsciScintilla* editor_ { nullptr };
    QPlainTextEdit* reportPanel_ { nullptr };
    ConsoleWindow* console_ { nullptr };
    AboutWindow* about_ { nullptr };
    ErrorLineMarker* errorMarker_ { nullptr };
    TaskTests* tests_ { nullptr };
    TaskEditor* taskEditor_ { nullptr };
    QAction* newTaskAction_ { nullptr };
    WindowStatus* status_ { nullptr };
    Zoom* zoom_;
    HintPanel* hints_;

    CheckReport checked_; // the last check
    bool checkPassed_ { false };

    QString filePath_;
    TextFormat fileFormat_;
    WindowRun* run_ { nullptr };

    BreakpointMargin* breakpoints_ { nullptr };
    StepHighlight* stepHighlight_ { nullptr };
    VariablesPanel* variablesPanel_ { nullptr };
    TracePanel* tracePanel_ { nullptr };
    SteppingSession* stepping_ { nullptr };
    QDockWidget* variablesDock_ { nullptr };
    QDockWidget* traceDock_ { nullptr };
    QSplitter* splitter_ { nullptr };
    Theme* theme_ { nullptr };
    PaneFocus* paneFocus_ { nullptr };
    ProgramPictures* pictures_ { nullptr };
    WorksheetPrinting* printing_ { nullptr };
};

} // namespace tarvik
