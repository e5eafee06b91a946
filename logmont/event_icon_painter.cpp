/*
 * Draws each EventIcon with vector shapes at 16, 24 and 32 pixels and puts all three into one
 * QIcon, so Qt can pick the size closest to where the icon is shown. The two starts share a white
 * play triangle, on a green disc for a clean start and a red one for an unclean start. Stop is a
 * white square on a grey disc, and information, user change and recovery are white signs on
 * coloured discs. Security is a red shield with "?".
 */
#include "logmont/event_icon_painter.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace paloma {
namespace {

QPixmap drawIcon(EventIcon icon, int size) {
    QPixmap pixmap(size, size);
    // Qt leaves a new pixmap's content uninitialised; filling it with transparent keeps the
    // corners outside the shapes see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel inset keeps the one-pixel outline inside the pixmap; at 16 pixels the box is 14
    // by 14 starting at (1, 1).
    const QRectF box(1, 1, size - 2, size - 2);
    const qreal s = size;

    auto disc = [&](const QColor& fill) {
        // The outline is the fill colour darkened by a factor of 1.4.
        painter.setPen(QPen(fill.darker(140), 1));
        painter.setBrush(fill);
        painter.drawEllipse(box);
    };
    auto sign = [&](const QString& text) {
        QFont font = painter.font();
        font.setBold(true);
        // The sign is 62% of the icon size: 16 * 0.62 = 9.92, truncated to 9 pixels.
        font.setPixelSize(static_cast<int>(s * 0.62));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    };
    auto play = [&] {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // The triangle spans x 38%..76% and y 27%..73%, with its tip at half height.
        painter.drawPolygon(QPolygonF({QPointF(s * 0.38, s * 0.27), QPointF(s * 0.38, s * 0.73),
                                       QPointF(s * 0.76, s * 0.5)}));
    };

    switch (icon) {
        case EventIcon::CleanStart:
            disc(QColor(0x2e, 0x9d, 0x3a));
            play();
            break;
        case EventIcon::Stop:
            disc(QColor(0x5a, 0x67, 0x78));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            // A square 38% wide starting at 31%, so its centre falls at 0.31 + 0.19 = 0.5 of the
            // size.
            painter.drawRect(QRectF(s * 0.31, s * 0.31, s * 0.38, s * 0.38));
            break;
        case EventIcon::Information:
            disc(QColor(0x1f, 0x6f, 0xc5));
            sign("i");
            break;
        case EventIcon::UserChange:
            disc(QColor(0x7b, 0x4f, 0xb8));
            sign("u");
            break;
        case EventIcon::Recovery:
            disc(QColor(0xe0, 0x9a, 0x12));
            sign("!");
            break;
        case EventIcon::UncleanStart:
            disc(QColor(0xc6, 0x28, 0x28));
            play();
            break;
        case EventIcon::Security:
            painter.setPen(QPen(QColor(0x8a, 0x10, 0x10), 1));
            painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
            // The shield has no disc behind it: six points run from the top centre round to the
            // bottom centre, with an outline in a darker red.
            painter.drawPolygon(QPolygonF({QPointF(s * 0.5, 1), QPointF(s - 2, s * 0.2),
                                           QPointF(s * 0.85, s * 0.75), QPointF(s * 0.5, s - 1),
                                           QPointF(s * 0.15, s * 0.75), QPointF(2, s * 0.2)}));
            sign("?");
            break;
    }
    return pixmap;
}

}  // namespace

QIcon EventIconPainter::icon(EventIcon icon) {
    QIcon result;
    // Each size is drawn on its own rather than scaled, so small icons keep sharp edges.
    for (int size : {16, 24, 32})
        result.addPixmap(drawIcon(icon, size));
    return result;
}

}  // namespace paloma
