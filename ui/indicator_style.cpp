/*
 * Lets the base style paint the primitive, then outlines check boxes and radio buttons over the
 * result.
 */
#include "ui/indicator_style.h"

#include <QPainter>
#include <QStyleOption>

namespace tarvik {

void IndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, element == PE_IndicatorRadioButton);
    painter->setPen(QPen(option->palette.color(QPalette::Text), 1));
    painter->setBrush(Qt::NoBrush);
    // A pen one unit wide straddles its path; inset by half, the stroke of a 16 by 16 rectangle
    // covers units 0 to 16 and stays inside.
    const QRectF frame = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorCheckBox)
        painter->drawRect(frame);
    else
        painter->drawEllipse(frame);
    painter->restore();
}

} // namespace tarvik
