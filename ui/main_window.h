#pragma once

#include "analysis/check_source.h"
#include "text/text_codec.h"
#include "ui/user_dialogs.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QPlainTextEdit;
class QsciScintilla;

namespace tarvik {

class ErrorLineMarker;
class RunSession;
class TForm2;
class TForm4;

// The main window: editor, message panel and commands. Owns the token list,
// the variable store and the check flag, and hands the work to the core.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    using QuitFunction = std::function<void(int status)>;

    TForm1(std::unique_ptr<UserDialogs> dialogs, QuitFunction quit, char separator);
    ~TForm1() override;

    // Opens a file without the dialog, as at start-up; false when it cannot be read.
    bool openFile(const QString& path);

    bool checkPassed() const { return check_passed; }
    bool runInProgress() const { return session_ != nullptr; }
    const TokenList& tokenList() const { return checked_.tokens; }

    QsciScintilla* editor() const { return SynEdit1; }
    QPlainTextEdit* messagePanel() const { return okno; }
    TForm2* console() const { return Form2; }
    TForm4* about() const { return Form4; }

    QAction* Otworz1 { nullptr };
    QAction* Zapisz1 { nullptr };
    QAction* Koniec1 { nullptr };
    QAction* Sprawdz1 { nullptr };
    QAction* Wykonaj1 { nullptr };
    QAction* Zatrzymaj1 { nullptr };
    QAction* OProgramie1 { nullptr };

    void Otworz1Click();
    bool Zapisz1Click();
    void Koniec1Click();
    void Sprawdz1Click();
    void Wykonaj1Click();
    void Zatrzymaj1Click();
    void OProgramie1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createEditor();
    void createActions();
    void createMenus();
    void createLayout();
    void updateActions();
    void updateCaption();

    void SynEdit1Change();
    bool maybeSave();
    void quit();
    void showMessage(const QString& text);
    void goToMessageLine(const QString& message);

    std::string editorText() const;
    void setEditorText(const std::string& text);

    std::unique_ptr<UserDialogs> dialogs_;
    QuitFunction quit_;
    const char separator_;

    QsciScintilla* SynEdit1 { nullptr };
    QPlainTextEdit* okno { nullptr };
    TForm2* Form2 { nullptr };
    TForm4* Form4 { nullptr };
    ErrorLineMarker* error_marker_ { nullptr };

    CheckReport checked_; // the last check
    bool check_passed { false };

    QString file_path_;
    TextFormat file_format_;
    RunSession* session_ { nullptr };
};

} // namespace tarvik
