/*
 * Turns a single Contrast value into the look of the whole application. setContrast() stores the
 * value, rebuilds the application's palette and then emits changed, which the menu's actions
 * follow to keep their ticks right. The constructor applies nothing and desktop_contrast() only
 * reads the environment, so the look changes only once setContrast() is called.
 */
#include "ui/theme.h"

#include "ui/indicator_style.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QPalette>

namespace tarvik {

Theme::Theme(QObject* parent) : QObject(parent) { }

// "HighContrastInverse" also contains "HighContrast", so the longer name is tested first; the
// other way round, the inverse theme would come out as black on white. An unset variable reads as
// an empty string and gives normal.
Contrast Theme::desktop_contrast()
{
    const QString theme = qEnvironmentVariable("GTK_THEME");
    if (theme.contains(QStringLiteral("HighContrastInverse"), Qt::CaseInsensitive))
        return Contrast::white_on_black;
    if (theme.contains(QStringLiteral("HighContrast"), Qt::CaseInsensitive))
        return Contrast::black_on_white;
    return Contrast::normal;
}

QMenu* Theme::createMenu(QWidget* parent)
{
    auto* menu = new QMenu(QStringLiteral("&Wysoki kontrast"), parent);
    // An action group is exclusive by default, so ticking one choice unticks the others. It
    // belongs to the menu and is deleted with it.
    auto* group = new QActionGroup(menu);
    const struct {
        const char* text;
        Contrast contrast;
    } choices[] = {
        { "&Wyłączony", Contrast::normal },
        { "&Czarny na białym", Contrast::black_on_white },
        { "&Biały na czarnym", Contrast::white_on_black },
    };
    for (const auto& choice : choices) {
        // The texts hold Polish letters in UTF-8, hence the explicit conversion.
        QAction* action = menu->addAction(QString::fromUtf8(choice.text));
        action->setCheckable(true);
        action->setChecked(choice.contrast == contrast_);
        action->setData(static_cast<int>(choice.contrast));
        group->addAction(action);
        const Contrast contrast = choice.contrast;
        // triggered comes from the user choosing the action, not from setChecked(), so the tick
        // set by the next connection does not call setContrast() again.
        connect(action, &QAction::triggered, this, [this, contrast] { setContrast(contrast); });
        // With the action as context, the connection ends when the menu and its actions are
        // deleted, even if the theme lives on.
        connect(this, &Theme::changed, action, [this, action, contrast] { action->setChecked(contrast_ == contrast); });
    }
    return menu;
}

// The palette is in place before changed is emitted, so receivers already see the new one. An
// unchanged contrast is not skipped: setting normal at the start still applies its palette.
void Theme::setContrast(Contrast contrast)
{
    contrast_ = contrast;
    applyToApplication();
    emit changed(colours());
}

// Qt's own widgets (the report, the tables, the menus, the docks) draw with
// the application's palette.
void Theme::applyToApplication() const
{
    const Colours& c = colours();
    const std::pair<QPalette::ColorRole, QColor> roles[] {
        { QPalette::Window, c.window },         { QPalette::WindowText, c.window_text },
        { QPalette::Button, c.window },         { QPalette::ButtonText, c.window_text },
        { QPalette::Base, c.panel },            { QPalette::AlternateBase, c.panel },
        { QPalette::Text, c.panel_text },       { QPalette::ToolTipBase, c.panel },
        { QPalette::ToolTipText, c.panel_text }, { QPalette::Highlight, c.highlight },
        { QPalette::HighlightedText, c.highlight_text }, { QPalette::PlaceholderText, c.panel_text },
        { QPalette::BrightText, c.panel_text },
    };
    QPalette palette;
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        for (const auto& [role, colour] : roles)
            palette.setColor(group, role, colour);
    // This has to follow the loop above, which gives the disabled group the same colours as the
    // others and would overwrite the dimmed text.
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
        palette.setColor(QPalette::Disabled, role, c.undeclared);
    // Setting a style resets the palette: the style first.
    if (!dynamic_cast<IndicatorStyle*>(QApplication::style()))
        QApplication::setStyle(new IndicatorStyle);
    // With an IndicatorStyle already installed, the style is left alone and a change of contrast
    // swaps just the palette.
    QApplication::setPalette(palette);
}

} // namespace tarvik
