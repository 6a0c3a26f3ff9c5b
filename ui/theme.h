#pragma once

#include "ui/colours.h"

#include <QObject>

class QMenu;

namespace tarvik {

// The look chosen in "Widok → Wysoki kontrast": at start the desktop's
// high-contrast setting, then the learner's choice. Every pane follows it.
class Theme final : public QObject {
    Q_OBJECT

public:
    explicit Theme(QObject* parent = nullptr);

    // The submenu "Wysoki kontrast" with its three choices.
    QMenu* createMenu(QWidget* parent);

    Contrast contrast() const { return contrast_; }
    const Colours& colours() const { return colours_of(contrast_); }
    void setContrast(Contrast contrast);

    // The desktop's high-contrast setting, as GTK_THEME names it.
    static Contrast desktop_contrast();

signals:
    void changed(const Colours& colours);

private:
    void applyToApplication() const;

    Contrast contrast_ { Contrast::normal };
};

} // namespace tarvik
