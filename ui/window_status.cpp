/*
 * Fills three labels in the status bar: the state of the program, the caret's place and the file's
 * encoding. The functions about checks, runs and steps all write the same label, so each text
 * replaces the one before. The caret's place follows the editor's signal by itself, while the
 * other two labels change only when the owner calls.
 */
#include "ui/window_status.h"

#include "ui/host_text.h"

#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QStatusBar>

namespace tarvik {
namespace {

// An abandoned or stopped run has its own text. The two other endings share the last line, where a
// reported error takes precedence over the plain message that the program finished.
QString run_end_text(const RunOutcome& outcome)
{
    switch (outcome.status) {
    case RunOutcome::Status::abandoned: return QString::fromStdString(outcome.error_text);
    case RunOutcome::Status::stopped: return host_text(HostMessage::program_stopped);
    case RunOutcome::Status::finished:
    case RunOutcome::Status::input_ended:
        break;
    }
    return outcome.error_reported ? QString::fromStdString(outcome.reported_text) : host_text(HostMessage::program_finished);
}

} // namespace

WindowStatus::WindowStatus(QStatusBar& bar, QsciScintilla& editor)
    : QObject(&bar), editor_(editor), run_(new QLabel(&bar)), place_(new QLabel(&bar)), encoding_(new QLabel(&bar))
{
    // The stretch of 1 gives this label the spare width, and the permanent ones stay at the right.
    bar.addWidget(run_, 1);
    run_->setAccessibleDescription(QStringLiteral("Stan programu: wynik sprawdzania albo wykonania"));
    bar.addPermanentWidget(place_);
    bar.addPermanentWidget(encoding_);
    connect(&editor_, &QsciScintilla::cursorPositionChanged, this, &WindowStatus::showPlace);
    // The signal comes only when the caret moves, so the first text is set by hand.
    showPlace(0, 0);
    showEncoding(TextFormat::Encoding::utf8);
}

void WindowStatus::showCheck(const QString& verdict)
{
    run_->setText(verdict);
}

void WindowStatus::showRunStarted()
{
    run_->setText(host_text(HostMessage::program_running));
}

void WindowStatus::showRunEnded(const RunOutcome& outcome)
{
    run_->setText(run_end_text(outcome));
}

void WindowStatus::showStep(std::uint64_t step)
{
    run_->setText(QStringLiteral("Krok %1").arg(step));
}

void WindowStatus::showWaitingForInput()
{
    run_->setText(QStringLiteral("Program czeka na dane w konsoli"));
}

void WindowStatus::clear()
{
    run_->clear();
}

void WindowStatus::showEncoding(TextFormat::Encoding encoding)
{
    encoding_->setText(host_text(encoding == TextFormat::Encoding::utf8 ? HostMessage::encoding_utf8 : HostMessage::encoding_windows1250));
}

// The column counts characters, not bytes.
void WindowStatus::showPlace(int line, int)
{
    const long line_start = editor_.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long caret = editor_.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // Scintilla positions are byte offsets, so a letter stored in two bytes would count twice if
    // they were subtracted.
    const long column = editor_.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, static_cast<unsigned long>(line_start), caret);
    place_->setText(host_text(HostMessage::caret_place, QString::number(line + 1), QString::number(column + 1)));
}

QString WindowStatus::runText() const
{
    return run_->text();
}

QString WindowStatus::placeText() const
{
    return place_->text();
}

QString WindowStatus::encodingText() const
{
    return encoding_->text();
}

} // namespace tarvik
