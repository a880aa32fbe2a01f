#include "platform/qt/widgets/TextOutline.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace horvane {

namespace {

// The pixels of image grown by reach in every direction (a square around each pixel): drawn
// again at every step along the rows, then that at every step along the columns.
QImage grown(const QImage& image, int reach) {
    QImage rows(image.size(), QImage::Format_ARGB32_Premultiplied);
    rows.fill(Qt::transparent);
    {
        QPainter painter(&rows);
        for (int dx = -reach; dx <= reach; ++dx) {
            painter.drawImage(dx, 0, image);
        }
    }
    QImage both(image.size(), QImage::Format_ARGB32_Premultiplied);
    both.fill(Qt::transparent);
    {
        QPainter painter(&both);
        for (int dy = -reach; dy <= reach; ++dy) {
            painter.drawImage(0, dy, rows);
        }
    }
    return both;
}

} // namespace

TextOutline::TextOutline(const QColor& colour, int reach) : m_colour(colour), m_reach(reach) {}

QRectF TextOutline::boundingRectFor(const QRectF& rect) const {
    const qreal margin = 2 * m_reach;
    return rect.adjusted(-margin, -margin, margin, margin);
}

void TextOutline::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap source =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull()) {
        return;
    }
    // The outline is grown in the screen's own pixels, so on a scaled screen it keeps its width
    // to the eye; drawn back at the source's scale, it lies where the source does.
    const qreal scale = source.devicePixelRatio();
    const int reach = std::max(1, static_cast<int>(std::lround(m_reach * scale)));
    QImage tinted = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    tinted.setDevicePixelRatio(1);
    {
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), m_colour);
    }
    QImage faint = grown(tinted, 2 * reach);
    faint.setDevicePixelRatio(scale);
    QImage solid = grown(tinted, reach);
    solid.setDevicePixelRatio(scale);

    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    const qreal opacity = painter->opacity();
    painter->setOpacity(opacity / 2);
    painter->drawImage(offset, faint);
    painter->setOpacity(opacity);
    painter->drawImage(offset, solid);
    painter->drawPixmap(offset, source);
    painter->setWorldTransform(restore);
}

int outlineReach(const QFont& font) {
    return std::clamp(QFontMetrics(font).height() / 16, 1, 3);
}

} // namespace horvane
