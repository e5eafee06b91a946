#pragma once

#include <QRect>

#include "platform/ports/geometry.h"

class QWidget;

namespace paloma {

// Converts the core's twips (1440 per inch) to device-independent pixels with
// the logical resolution of the screen a widget is on.
class TwipsConverter {
public:
    explicit TwipsConverter(double dotsPerInch = 96.0);
    static TwipsConverter forWidget(const QWidget* widget);

    int toPixels(double twips) const;
    QRect toPixels(const TwipsRect& rect) const;
    int toTwips(int pixels) const;
    double dotsPerInch() const { return dpi_; }

private:
    double dpi_;
};

}  // namespace paloma
