#include "ui/main_window.h"

#include "analysis/check_source.h"
#include "interp/run.h"
#include "ui/about_window.h"
#include "ui/console_window.h"
#include "ui/error_line_marker.h"
#include "ui/run_session.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tarvik {
namespace {

QFont courier(int points)
{
    QFont font(QStringLiteral("Courier New"), points);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void colour_cpp_lexer(QsciLexerCPP& lexer)
{
    const QColor teal(0x00, 0x80, 0x80), olive(0x80, 0x80, 0x00), green(0x00, 0x80, 0x00);
    lexer.setDefaultFont(courier(10));
    lexer.setFont(courier(10));
    for (int style : { QsciLexerCPP::Comment, QsciLexerCPP::CommentLine, QsciLexerCPP::CommentDoc,
                       QsciLexerCPP::CommentLineDoc, QsciLexerCPP::CommentDocKeyword,
                       QsciLexerCPP::CommentDocKeywordError })
        lexer.setColor(teal, style);
    lexer.setColor(olive, QsciLexerCPP::PreProcessor);
    lexer.setColor(Qt::blue, QsciLexerCPP::Identifier);
    for (int style : { QsciLexerCPP::Keyword, QsciLexerCPP::KeywordSet2, QsciLexerCPP::Operator })
        lexer.setColor(green, style);
    for (int style : { QsciLexerCPP::Number, QsciLexerCPP::DoubleQuotedString, QsciLexerCPP::SingleQuotedString,
                       QsciLexerCPP::UnclosedString, QsciLexerCPP::RawString, QsciLexerCPP::VerbatimString })
        lexer.setColor(Qt::red, style);
    lexer.setDefaultPaper(Qt::white);
    lexer.setPaper(Qt::white, -1);
}

QsciScintilla::EolMode eol_mode(const std::string& line_break)
{
    if (line_break == "\r\n")
        return QsciScintilla::EolWindows;
    if (line_break == "\r")
        return QsciScintilla::EolMac;
    return QsciScintilla::EolUnix;
}

bool ends_with_line_break(const std::string& text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

TForm1::TForm1(std::unique_ptr<UserDialogs> dialogs, QuitFunction quit, char separator)
    : dialogs_(std::move(dialogs))
    , quit_(std::move(quit))
    , separator_(separator)
    , Form2(new TForm2(this))
    , Form4(new TForm4(this))
{
    createEditor();
    createActions();
    createMenus();
    createLayout();
    updateActions();
    updateCaption();

    connect(Form2, &TForm2::closed, this, &QWidget::show);
    connect(Form4, &TForm4::closed, this, &QWidget::show);
}

TForm1::~TForm1() = default;

void TForm1::createEditor()
{
    SynEdit1 = new QsciScintilla;
    SynEdit1->setUtf8(true);
    auto* lexer = new QsciLexerCPP(SynEdit1);
    colour_cpp_lexer(*lexer);
    SynEdit1->setLexer(lexer);
    SynEdit1->setMarginType(0, QsciScintilla::NumberMargin);
    SynEdit1->setMarginsFont(courier(8));
    SynEdit1->setMarginWidth(0, QStringLiteral("000000"));
    SynEdit1->setMarginType(1, QsciScintilla::SymbolMargin);
    SynEdit1->setMarginWidth(1, 14);
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE, QsciScintillaBase::CARETSTYLE_BLOCK);
    SynEdit1->setAutoIndent(true);
    SynEdit1->setIndentationsUseTabs(false);
    SynEdit1->setTabWidth(4);
    SynEdit1->setEolMode(QsciScintilla::EolUnix);
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
    error_marker_ = new ErrorLineMarker(*SynEdit1);
    error_marker_->setParent(this);
    connect(SynEdit1, &QsciScintilla::textChanged, this, &TForm1::SynEdit1Change);
    connect(SynEdit1, &QsciScintilla::modificationChanged, this, &TForm1::updateCaption);
}

void TForm1::createActions()
{
    auto action = [this](const QString& text, QKeySequence keys, auto handler) {
        auto* a = new QAction(text, this);
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Otworz1 = action(QStringLiteral("Otworz"), QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::Otworz1Click);
    Zapisz1 = action(QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::Zapisz1Click);
    Koniec1 = action(QStringLiteral("Koniec"), QKeySequence(Qt::CTRL | Qt::Key_Q), &TForm1::Koniec1Click);
    Sprawdz1 = action(QStringLiteral("Sprawdz"), QKeySequence(Qt::Key_F9), &TForm1::Sprawdz1Click);
    Wykonaj1 = action(QStringLiteral("Wykonaj"), QKeySequence(Qt::Key_F10), &TForm1::Wykonaj1Click);
    Zatrzymaj1 = action(QStringLiteral("Zatrzymaj"), QKeySequence(), &TForm1::Zatrzymaj1Click);
    OProgramie1 = action(QStringLiteral("O Programie"), QKeySequence(), &TForm1::OProgramie1Click);

    auto* zoom_in = new QAction(this);
    zoom_in->setShortcuts({ QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal) });
    connect(zoom_in, &QAction::triggered, SynEdit1, [this] { SynEdit1->zoomIn(); });
    auto* zoom_out = new QAction(this);
    zoom_out->setShortcut(QKeySequence::ZoomOut);
    connect(zoom_out, &QAction::triggered, SynEdit1, [this] { SynEdit1->zoomOut(); });
    addActions({ zoom_in, zoom_out });
}

void TForm1::createMenus()
{
    QMenu* Pilk1 = menuBar()->addMenu(QStringLiteral("Pilk"));
    Pilk1->addActions({ Otworz1, Zapisz1, Koniec1 });
    QMenu* Kompilator1 = menuBar()->addMenu(QStringLiteral("Kompilator"));
    Kompilator1->addActions({ Sprawdz1, Wykonaj1, Zatrzymaj1 });
    menuBar()->addAction(OProgramie1);
}

void TForm1::createLayout()
{
    auto* Panel1 = new QFrame;
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    okno = new QPlainTextEdit;
    okno->setLineWrapMode(QPlainTextEdit::NoWrap);
    okno->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    okno->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    okno->viewport()->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(SynEdit1);
    splitter->addWidget(okno);
    splitter->setStretchFactor(0, 337);
    splitter->setStretchFactor(1, 129);
    splitter->setSizes({ 337, 129 });
    splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(splitter);
    setCentralWidget(Panel1);
    statusBar()->setSizeGripEnabled(true);

    resize(785, 497 + menuBar()->sizeHint().height() + 19);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm1::updateActions()
{
    const bool running = session_ != nullptr;
    Sprawdz1->setEnabled(!running);
    Wykonaj1->setEnabled(!running);
    Otworz1->setEnabled(!running);
    Zatrzymaj1->setEnabled(running);
}

void TForm1::updateCaption()
{
    setWindowTitle(file_path_.isEmpty() ? QStringLiteral("Tarvik[*]")
                                        : QFileInfo(file_path_).fileName() + QStringLiteral("[*] — Tarvik"));
    setWindowModified(SynEdit1->isModified());
}

std::string TForm1::editorText() const
{
    const auto length = static_cast<std::size_t>(SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETTEXTLENGTH));
    const auto* data = reinterpret_cast<const char*>(SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return std::string(data, length);
}

void TForm1::setEditorText(const std::string& text)
{
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
    SynEdit1->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    SynEdit1->setCursorPosition(0, 0);
    SynEdit1->setModified(false);
}

void TForm1::SynEdit1Change()
{
    check_passed = false;
    error_marker_->clear();
}

bool TForm1::openFile(const QString& path)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        showMessage(QStringLiteral("Nie można otworzyć pliku: ") + file.errorString());
        return false;
    }
    const DecodedText decoded = decode_text(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    setEditorText(decoded.text);
    SynEdit1->setEolMode(eol_mode(decoded.format.line_break));
    file_format_ = decoded.format;
    file_path_ = path;
    checked_ = {};
    okno->clear();
    check_passed = false;
    error_marker_->clear();
    updateCaption();
    return true;
}

void TForm1::Otworz1Click()
{
    if (session_ || !maybeSave())
        return;
    const QString path = dialogs_->openFileName(this);
    if (!path.isEmpty())
        openFile(path);
}

bool TForm1::Zapisz1Click()
{
    const QString path = dialogs_->saveFileName(this, file_path_);
    if (path.isEmpty())
        return false;
    std::string text = editorText();
    if (file_format_.final_line_break && !text.empty() && !ends_with_line_break(text))
        text += file_format_.line_break;
    std::string reason;
    const std::optional<std::string> bytes = encode_text(text, file_format_, reason);
    if (!bytes) {
        showMessage(QStringLiteral("Nie można zapisać pliku: ") + QString::fromStdString(reason));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes->data(), static_cast<qint64>(bytes->size())) != static_cast<qint64>(bytes->size())
        || !file.commit()) {
        showMessage(QStringLiteral("Nie można zapisać pliku: ") + file.errorString());
        file.cancelWriting();
        return false;
    }
    file_path_ = path;
    SynEdit1->setModified(false);
    updateCaption();
    return true;
}

bool TForm1::maybeSave()
{
    if (!SynEdit1->isModified())
        return true;
    switch (dialogs_->askSaveChanges(this)) {
    case UserDialogs::Answer::save: return Zapisz1Click();
    case UserDialogs::Answer::discard: return true;
    case UserDialogs::Answer::cancel: return false;
    }
    return false;
}

void TForm1::quit()
{
    if (session_)
        session_->stop();
    quit_(-1);
}

void TForm1::Koniec1Click()
{
    if (maybeSave())
        quit();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    quit();
}

void TForm1::Sprawdz1Click()
{
    if (session_)
        return;
    checked_ = check_source(editorText(), separator_);
    QStringList lines;
    for (const ReportLine& line : checked_.lines)
        lines << QString::fromStdString(line.text);
    okno->setPlainText(lines.join(QLatin1Char('\n')));
    if (checked_.passed)
        check_passed = true;
    if (checked_.error_mark)
        error_marker_->mark(static_cast<int>(checked_.error_mark->line), static_cast<int>(checked_.error_mark->column));
    else
        error_marker_->clear();
}

void TForm1::Wykonaj1Click()
{
    if (session_)
        return;
    if (!check_passed) {
        showMessage(QStringLiteral("Musisz najpierw wykonać sprawdzanie kodu."));
        return;
    }
    Form2->clearConsole();
    Form2->show();
    hide();
    const Program program = resolve(checked_);
    RunSession session(*Form2);
    session_ = &session;
    updateActions();
    const RunOutcome outcome = run_program(program, session);
    session_ = nullptr;
    updateActions();
    Form2->refresh();
    if (outcome.status == RunOutcome::Status::abandoned)
        dialogs_->showMessage(Form2->isVisible() ? static_cast<QWidget*>(Form2) : this,
                              QString::fromStdString(outcome.error_text));
}

void TForm1::Zatrzymaj1Click()
{
    if (session_)
        session_->stop();
}

void TForm1::OProgramie1Click()
{
    Form4->show();
    hide();
}

void TForm1::showMessage(const QString& text)
{
    dialogs_->showMessage(this, text);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == okno->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        goToMessageLine(okno->cursorForPosition(mouse->position().toPoint()).block().text());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Moves the caret to the source line a message names.
void TForm1::goToMessageLine(const QString& message)
{
    static const QRegularExpression line_number(
        QStringLiteral("(?:w linni : |w linii |wierszu: |Linia : )(\\d+)(?: kolumna: (\\d+))?"));
    const QRegularExpressionMatch match = line_number.match(message);
    if (!match.hasMatch())
        return;
    const int line = std::min(match.captured(1).toInt() - 1, SynEdit1->lines() - 1);
    const int column = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt() - 1;
    if (line < 0)
        return;
    SynEdit1->setCursorPosition(line, std::max(column, 0));
    SynEdit1->ensureLineVisible(line);
    SynEdit1->setFocus();
}

} // namespace tarvik
