/*
 * Converts between twips and logical pixels with one resolution fixed at construction. That
 * resolution comes from a widget's screen, or from the primary screen when there is no widget.
 */
#include "platform/qt/twips_converter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace paloma {

// A zero or negative resolution falls back to 96 dpi.
TwipsConverter::TwipsConverter(double dotsPerInch) : dpi_(dotsPerInch > 0 ? dotsPerInch : 96.0) {}

TwipsConverter TwipsConverter::forWidget(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen) return TwipsConverter();
    // With no screen at all, the default 96 dpi converter is used.
    return TwipsConverter(screen->logicalDotsPerInch());
}

int TwipsConverter::toPixels(double twips) const {
    // At 96 dpi, 1440 twips make 96 pixels and 15 twips make 1 pixel; results are rounded to the
    // nearest pixel.
    return static_cast<int>(std::lround(twips * dpi_ / 1440.0));
}

QRect TwipsConverter::toPixels(const TwipsRect& rect) const {
    // Edges are converted, not sizes, so that neighbouring bands never overlap
    // or leave a gap through rounding.
    const int left = toPixels(rect.left);
    const int top = toPixels(rect.top);
    // The edge is summed in double, so left plus width cannot overflow before it is scaled.
    const int right = toPixels(static_cast<double>(rect.left) + rect.width);
    const int bottom = toPixels(static_cast<double>(rect.top) + rect.height);
    // A negative width or height gives an empty rectangle instead of an inverted one.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

int TwipsConverter::toTwips(int pixels) const {
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi_));
}

}  // namespace paloma
