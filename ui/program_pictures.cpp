#include "ui/program_pictures.h"

#include "analysis/check_source.h"
#include "ui/flowchart_panel.h"
#include "ui/pseudocode_panel.h"
#include "ui/stepping_session.h"
#include "ui/zoom.h"

#include <Qsci/qsciscintilla.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>

namespace tarvik {
namespace {

QDockWidget* add_dock(QMainWindow& window, const QString& title, QWidget* panel)
{
    auto* dock = new QDockWidget(title, &window);
    dock->setObjectName(title);
    dock->setWidget(panel);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    return dock;
}

} // namespace

ProgramPictures::ProgramPictures(const Ties& ties)
    : QObject(&ties.window)
    , editor_(ties.editor)
    , flowchart_(new FlowchartPanel(ties.dialogs))
    , pseudocode_(new PseudocodePanel)
    , flowchartDock_(add_dock(ties.window, QStringLiteral("Schemat blokowy"), flowchart_))
    , pseudocodeDock_(add_dock(ties.window, QStringLiteral("Pseudokod"), pseudocode_))
    , menu_(new QMenu(QStringLiteral("&Widok"), &ties.window))
{
    QAction* show_flowchart = flowchartDock_->toggleViewAction();
    show_flowchart->setText(QStringLiteral("&Schemat blokowy"));
    QAction* show_pseudocode = pseudocodeDock_->toggleViewAction();
    show_pseudocode->setText(QStringLiteral("&Pseudokod"));
    menu_->addActions({ show_flowchart, show_pseudocode });
    ties.zoom.follow(*flowchart_);
    ties.zoom.follow(*pseudocode_);

    connect(&ties.stepping, &SteppingSession::started, flowchart_, &FlowchartPanel::startRun);
    connect(&ties.stepping, &SteppingSession::stepTaken, flowchart_, &FlowchartPanel::stepTaken);
    connect(&ties.stepping, &SteppingSession::wentBack, flowchart_, &FlowchartPanel::wentBack);
    connect(&ties.stepping, &SteppingSession::stepShown, this, [this](const StepSite* next) {
        flowchart_->showStep(next);
        pseudocode_->showStep(next);
    });
    connect(flowchart_, &FlowchartPanel::lineChosen, this, &ProgramPictures::selectLine);
    connect(pseudocode_, &PseudocodePanel::lineChosen, this, &ProgramPictures::selectLine);
    connect(&editor_, &QsciScintilla::cursorPositionChanged, this, [this](int line, int) {
        flowchart_->markLine(line);
        pseudocode_->markLine(line);
    });
}

void ProgramPictures::showCheck(const CheckReport& report)
{
    flowchart_->showProgram(report);
    pseudocode_->showProgram(report);
}

// The line, without its line break, selected in the editor and in view, the caret at its start.
void ProgramPictures::selectLine(int line)
{
    if (line < 0 || line >= editor_.lines())
        return;
    QString text = editor_.text(line);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    editor_.setSelection(line, static_cast<int>(text.size()), line, 0);
    editor_.ensureLineVisible(line);
}

} // namespace tarvik
