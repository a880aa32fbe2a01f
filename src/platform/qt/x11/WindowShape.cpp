#include "platform/qt/x11/WindowShape.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace horvane {

namespace {

// Half covered: the pixels the eye counts as the drawing's when its smoothed edges are drawn.
constexpr uchar halfCovered = 128;

// Which pixels of image (32 bits a pixel, alpha in the top byte) are at least half covered, a
// byte per pixel (0 or 1), row by row.
std::vector<uchar> covered(const QImage& image) {
    std::vector<uchar> cover(static_cast<std::size_t>(image.width()) *
                             static_cast<std::size_t>(image.height()));
    auto out = cover.begin();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        out = std::transform(row, row + image.width(), out, [](QRgb pixel) {
            return static_cast<uchar>(qAlpha(pixel) >= halfCovered);
        });
    }
    return cover;
}

// Grows the covered pixels by reach in every direction, the 8 neighbours' too (a square around
// each pixel): one pass along the rows, then one along the columns.
std::vector<uchar> grown(const std::vector<uchar>& cover, int width, int height, int reach) {
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    };
    std::vector<uchar> rows(cover.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (cover[at(x, y)]) {
                for (int i = std::max(0, x - reach); i <= std::min(width - 1, x + reach); ++i) {
                    rows[at(i, y)] = 1;
                }
            }
        }
    }
    std::vector<uchar> both(cover.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (rows[at(x, y)]) {
                for (int j = std::max(0, y - reach); j <= std::min(height - 1, y + reach); ++j) {
                    both[at(x, j)] = 1;
                }
            }
        }
    }
    return both;
}

} // namespace

const std::vector<uchar>& WindowShape::pictureCover(QSize size, const QImage& picture) {
    if (picture.isNull()) {
        m_pictureKey = 0;
        m_pictureCover.clear();
        return m_pictureCover;
    }
    if (picture.cacheKey() == m_pictureKey && m_pictureSize == size) {
        return m_pictureCover;
    }
    // Drawn as the window draws it: stretched over the whole window, smoothed.
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size), picture);
    painter.end();
    m_pictureCover = covered(drawn);
    m_pictureKey = picture.cacheKey();
    m_pictureSize = size;
    return m_pictureCover;
}

QRegion WindowShape::of(QSize size, qreal scale, const QImage& picture,
                        const QList<QWidget*>& drawings, int outline) {
    if (size.isEmpty()) {
        return QRegion(0, 0, 1, 1);
    }
    // Drawn at the screen's pixels, as the window draws them; the shape is given in the
    // window's own pixels, each of which holds scale by scale of the screen's.
    // The same image serves again while the size holds, as it does from one second to the next.
    if (m_drawn.size() != size * scale || m_drawn.devicePixelRatio() != scale) {
        m_drawn = QImage(size * scale, QImage::Format_ARGB32_Premultiplied);
        m_drawn.setDevicePixelRatio(scale);
    }
    QImage& drawn = m_drawn;
    drawn.fill(Qt::transparent);
    for (QWidget* widget : drawings) {
        if (!widget->isHidden()) {
            // Without the background flag a widget draws only what it shows: a label its text.
            widget->render(&drawn, widget->pos(), QRegion(), QWidget::RenderFlags());
        }
    }
    const int width = size.width();
    const int height = size.height();
    std::vector<uchar> cover = covered(drawn);
    if (drawn.size() != size) {
        // A pixel of the window belongs to the shape when any of the screen's pixels in it does,
        // so that no pixel of the text is cut off.
        std::vector<uchar> onScreen = std::move(cover);
        cover.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (int y = 0; y < drawn.height(); ++y) {
            const int row = std::min(height - 1, static_cast<int>(y / scale));
            for (int x = 0; x < drawn.width(); ++x) {
                if (onScreen[static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width()) +
                             static_cast<std::size_t>(x)]) {
                    const int column = std::min(width - 1, static_cast<int>(x / scale));
                    cover[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(column)] = 1;
                }
            }
        }
    }
    if (outline > 0) {
        cover = grown(cover, width, height, outline);
    }
    const std::vector<uchar>& underPicture = pictureCover(size, picture);
    if (!underPicture.empty()) {
        std::transform(cover.begin(), cover.end(), underPicture.begin(), cover.begin(),
                       [](uchar a, uchar b) { return static_cast<uchar>(a | b); });
    }
    // One rectangle per run of covered pixels along a row, rows from the top and runs from the
    // left, the order a region keeps its rectangles in; a row with the runs of the row above it
    // lengthens those, so the text's straight strokes and a picture take few rectangles.
    std::vector<QRect> runs;
    std::size_t rowAbove = 0;
    for (int y = 0; y < height; ++y) {
        const std::size_t first = runs.size();
        const uchar* row =
            cover.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x]) {
                ++x;
            }
            runs.emplace_back(start, y, x - start, 1);
        }
        const auto sameRuns = [&] {
            if (runs.size() - first != first - rowAbove || first == rowAbove) {
                return false;
            }
            for (std::size_t i = 0; i < first - rowAbove; ++i) {
                const QRect& above = runs[rowAbove + i];
                const QRect& here = runs[first + i];
                if (above.left() != here.left() || above.width() != here.width() ||
                    above.bottom() != y - 1) {
                    return false;
                }
            }
            return true;
        };
        if (sameRuns()) {
            for (std::size_t i = rowAbove; i < first; ++i) {
                runs[i].setBottom(y);
            }
            runs.resize(first);
        } else {
            rowAbove = first;
        }
    }
    if (runs.empty()) {
        return QRegion(0, 0, 1, 1);
    }
    QRegion shape;
    shape.setRects(runs.data(), static_cast<int>(runs.size()));
    return shape;
}

} // namespace horvane
