/*
 * Paints pixmaps in code: window backgrounds layered from gradients, and square tiles that carry a
 * glyph. Each picture is painted back to front, so the order of the fills matters: the translucent
 * shapes drawn later lighten what already lies under them. Both states of an icon come from the
 * same tile painter with different colours, so they share shape, size and glyph position.
 */
#include "core/ui/Pictures.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

QPixmap LoginBackground(const QSize& size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x2f, 0x80, 0xc8));
    sky.setColorAt(1, QColor(0xd9, 0xee, 0xfa));
    painter.fillRect(pixmap.rect(), sky);
    // A light cross in the lower left corner, the sign of a clinic.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    // The cross scales with the height alone. For a height of 400, arm is 40 and the centre is
    // (80, 320); the bars measure 40 by 120 and 120 by 40, so the cross spans x 20 to 140 and y
    // 260 to 380, half an arm away from both edges.
    const int arm = size.height() / 10;
    const QPoint centre(2 * arm, size.height() - 2 * arm);
    painter.drawRoundedRect(QRect(centre.x() - arm / 2, centre.y() - 3 * arm / 2, arm, 3 * arm), 4, 4);
    painter.drawRoundedRect(QRect(centre.x() - 3 * arm / 2, centre.y() - arm / 2, 3 * arm, arm), 4, 4);
    return pixmap;
}

QPixmap MainBackground(const QSize& size) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0xf4, 0xf9, 0xfd));
    ground.setColorAt(0.35, QColor(0xcf, 0xe6, 0xf5));
    ground.setColorAt(1, QColor(0x7f, 0xb8, 0xde));
    painter.fillRect(pixmap.rect(), ground);
    // The band behind the task buttons.
    QLinearGradient band(0, 0, 0, 96);
    band.setColorAt(0, QColor(0x3d, 0x8f, 0xd1));
    band.setColorAt(1, QColor(0x2a, 0x6f, 0xae));
    painter.fillRect(QRect(0, 0, size.width(), 96), band);
    // The glow fades to nothing at 45% of the width from its centre, and the gradient stays
    // transparent beyond that. Its fill starts at 96, where the band ends, so the band keeps its
    // own colours.
    QRadialGradient glow(QPointF(size.width() * 0.5, size.height() * 0.55), size.width() * 0.45);
    glow.setColorAt(0, QColor(255, 255, 255, 110));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(QRect(0, 96, size.width(), size.height() - 96), glow);
    return pixmap;
}

namespace {
QPixmap Tile(const QString& glyph, const QColor& colour, const QColor& border, const QColor& text, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without this fill the corners outside the rounded tile
    // would not be transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(115));
    painter.setPen(QPen(border, 2));
    painter.setBrush(fill);
    // The inset of 2 keeps the 2 pixel border, which reaches 1 pixel to either side of the
    // outline, inside the pixmap. A size of 40 gives a 36 pixel tile with corner radius 8 and a 22
    // pixel glyph.
    painter.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), size / 5.0, size / 5.0);
    QFont font;
    font.setPixelSize(size * 11 / 20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(text);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}
} // namespace

QIcon TaskIcon(const QString& glyph, const QColor& colour, int size) {
    QIcon icon(Tile(glyph, colour, QColor(255, 255, 255, 200), Qt::white, size));
    // Disabled: a flat grey tile, half transparent, so that a button that opens nothing says so.
    icon.addPixmap(
        Tile(glyph, QColor(150, 150, 150, 120), QColor(255, 255, 255, 70), QColor(255, 255, 255, 140), size),
        QIcon::Disabled);
    return icon;
}
