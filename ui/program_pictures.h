#pragma once

#include <QObject>

class QDockWidget;
class QMainWindow;
class QMenu;
class QsciScintilla;

namespace tarvik {

struct CheckReport;
class FlowchartPanel;
class PseudocodePanel;
class SteppingSession;
class UserDialogs;
class Zoom;

// The docks "Schemat blokowy" and "Pseudokod" of the main window, and their
// ties: each check redraws them, each pause of a stepped run marks its step
// in both, a line chosen in either selects that line in the editor, and the
// editor's line is marked in both. The menu "Widok" shows and hides them.
class ProgramPictures final : public QObject {
    Q_OBJECT

public:
    struct Ties {
        QMainWindow& window;
        QsciScintilla& editor;
        SteppingSession& stepping;
        UserDialogs& dialogs;
        Zoom& zoom;
    };
    explicit ProgramPictures(const Ties& ties);

    void showCheck(const CheckReport& report);
    QMenu* menu() const { return menu_; }
    FlowchartPanel* flowchart() const { return flowchart_; }
    PseudocodePanel* pseudocode() const { return pseudocode_; }
    QDockWidget* flowchartDock() const { return flowchartDock_; }
    QDockWidget* pseudocodeDock() const { return pseudocodeDock_; }

private:
    void selectLine(int line);

    QsciScintilla& editor_;
    FlowchartPanel* flowchart_;
    PseudocodePanel* pseudocode_;
    QDockWidget* flowchartDock_;
    QDockWidget* pseudocodeDock_;
    QMenu* menu_;
};

} // namespace tarvik
