#pragma once

#include <QImage>
#include <QList>
#include <QRegion>
#include <QSize>

#include <vector>

class QWidget;

namespace horvane {

// The shape of a see-through window where no compositor blends windows with the desktop: the
// pixels its picture and its widgets' drawings cover, the drawings grown by a hard outline when
// one is asked for. It learns what the widgets draw by having each draw itself alone, without
// its background, so the shape follows whatever text, font, alignment or wrap a label has. It
// neither sets the shape on a window nor paints anything on the screen.
class WindowShape {
public:
    // The window's shape at size, in its own pixels: every pixel of the picture (stretched over
    // the whole window) that is at least half opaque, every pixel at least half covered by one
    // of drawings (children of the window, at their places, drawn at the screen's scale), and
    // every pixel up to outline pixels away from one of those. Never empty: a window with an
    // empty shape would be shown whole again, so one pixel stands for nothing.
    QRegion of(QSize size, qreal scale, const QImage& picture, const QList<QWidget*>& drawings,
               int outline);

private:
    // The pixels the picture covers, a byte per pixel; empty without a picture. They change far
    // less often than the text: kept until the picture or the size changes.
    const std::vector<uchar>& pictureCover(QSize size, const QImage& picture);

    QImage m_drawn;
    qint64 m_pictureKey = 0;
    QSize m_pictureSize;
    std::vector<uchar> m_pictureCover;
};

} // namespace horvane
