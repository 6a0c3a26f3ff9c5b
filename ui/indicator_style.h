#pragma once

#include <QProxyStyle>

namespace tarvik {

// The application's style with check boxes and radio buttons outlined in the
// text's colour: the style's own outline is the window's colour darkened,
// which vanishes on a black window.
class IndicatorStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace tarvik
