#pragma once

#include "ui/user_dialogs.h"

#include <cstdio>

namespace tarvik {

// The window's dialogs for a benchmark: no file is chosen, nothing is asked,
// and a message goes to standard error.
class SilentDialogs final : public UserDialogs {
public:
    QString openFileName(QWidget*, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&) override { return {}; }
    QString taskFolderName(QWidget*) override { return {}; }
    QString taskPackName(QWidget*) override { return {}; }
    TableFile saveTableFileName(QWidget*) override { return {}; }
    QString saveFlowchartFileName(QWidget*) override { return {}; }
    QString saveWorksheetFileName(QWidget*) override { return {}; }
    QString saveTaskPackName(QWidget*) override { return {}; }
    Answer askSaveChanges(QWidget*, Unsaved) override { return Answer::discard; }
    void showMessage(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

} // namespace tarvik
