/*
 * Builds a fixed-size window with a scrolled white page of text above a flat button. The
 * constructor lays the page out from top to bottom by hand, and later blocks are placed from the
 * measured height of the wrapped text before them. The button and the Escape key both call
 * close(), so either way ends in closeEvent, which emits closed().
 */
#include "ui/about_window.h"

#include "ui/host_text.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace tarvik {
namespace {

// A place of zero width means one unwrapped label at its natural size. Otherwise the width wraps
// the text and the height comes from heightForWidth, so the height passed in place is ignored.
QLabel* text_block(QWidget* parent, const QString& text, const QFont& font, const QColor& colour, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(place.width() > 0);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    if (place.width() > 0)
        label->setGeometry(place.x(), place.y(), place.width(), label->heightForWidth(place.width()));
    else
        label->move(place.topLeft());
    return label;
}

QFont times(int points)
{
    QFont font(QStringLiteral("Times New Roman"), points, QFont::Bold);
    font.setStyleHint(QFont::Serif);
    return font;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent, Qt::Window), backButton_(new QPushButton(QStringLiteral("Powrót"), this))
{
    setWindowTitle(QStringLiteral("Tarvik O Programie"));
    setFixedSize(592, 335);

    const QColor maroon(0x80, 0x00, 0x00);
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);

    QFont verdana(QStringLiteral("Verdana"), 10);
    verdana.setStyleHint(QFont::SansSerif);
    text_block(content, QStringLiteral("Autorzy : "), times(12), Qt::black, QRect(40, 16, 0, 0));
    text_block(content, host_text(HostMessage::about_authors), times(14), maroon, QRect(112, 16, 0, 0));
    text_block(content, QStringLiteral("O Programie"), times(16), Qt::black, QRect(200, 88, 0, 0));
    QLabel* about = text_block(content, host_text(HostMessage::about_description), verdana, Qt::black, QRect(19, 120, 526, 262));
    // The heading moves down when the description wraps longer than planned. A description 262
    // pixels high ends at 381, so 408 wins; one 300 high ends at 419 and puts the heading at 443.
    const int licence_heading = std::max(408, about->geometry().bottom() + 24);
    text_block(content, QStringLiteral("Licencja"), times(16), Qt::black, QRect(200, licence_heading, 0, 0));
    QLabel* notice = text_block(content, host_text(HostMessage::about_licence), verdana, Qt::black,
                                QRect(19, licence_heading + 36, 526, 388));
    // The scroll area does not resize its content, so this minimum sets how far the page scrolls.
    content->setMinimumSize(560, notice->geometry().bottom() + 24);

    auto* scroll = new QScrollArea(this);
    // The scroll area takes ownership of content, which was created without a parent.
    scroll->setWidget(content);
    scroll->setWidgetResizable(false);
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    scroll->viewport()->setPalette(white); // white beside the text too
    scroll->setGeometry(0, 0, 592, 297);

    QFont button_font(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    backButton_->setFont(button_font);
    backButton_->setFlat(true);
    QPalette button_palette = backButton_->palette();
    button_palette.setColor(QPalette::ButtonText, maroon);
    backButton_->setPalette(button_palette);
    backButton_->setGeometry(223, 301, 121, 30);
    connect(backButton_, &QPushButton::clicked, this, &QWidget::close);
    centre_on_screen(*this);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace tarvik
