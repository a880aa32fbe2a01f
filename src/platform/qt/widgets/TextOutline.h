#pragma once

#include <QColor>
#include <QGraphicsEffect>

class QFont;

namespace horvane {

// Draws what a widget shows with an outline around it: its pixels in one colour, solid up to
// `reach` pixels out and half as strong as far again, then the widget itself over that. Light
// text keeps a dark edge on a light wallpaper (and dark text a light one on a dark wallpaper),
// where a blurred shadow alone fades to almost nothing next to thin strokes. It blends, so it
// needs a window that does; a shaped window draws its outline as the edge of its shape instead.
class TextOutline : public QGraphicsEffect {
public:
    TextOutline(const QColor& colour, int reach);
    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    QColor m_colour;
    int m_reach;
};

// How far an outline reaches around text in font: 1 pixel around small text, up to 3 around
// large text, so that it reads without swallowing the gaps between letters.
int outlineReach(const QFont& font);

} // namespace horvane
