#include "platform/qt/widgets/ClockSurface.h"

#include "platform/qt/widgets/TextOutline.h"
#include "platform/qt/widgets/WidgetLook.h"

#include <algorithm>

namespace horvane {

ClockSurface::ClockSurface(const Form& form, ClockWidget& window, const FormWidgets& widgets)
    : m_form(form), m_window(window), m_widgets(widgets) {}

void ClockSurface::follow(const WindowLook& look, bool alpha) {
    m_look = look;
    m_shaped = look.seeThrough && !alpha;
}

void ClockSurface::paintColour() {
    if (!m_look.seeThrough) {
        setColours(&m_window, m_form.backColour(), 0, true);
        return;
    }
    if (!m_shaped) {
        // The alpha channel shows the desktop wherever nothing is drawn: no colour at all.
        setColours(&m_window, m_form.backColour(), 0, false);
        return;
    }
    // A shaped window shows its own colour wherever the shape reaches beyond the text: the
    // outline's colour makes the outline, and without one the text's own colour makes the text's
    // edges whole pixels of it, never a fringe of another colour.
    Colour under = m_form.backColour();
    if (m_look.shadow) {
        under = *m_look.shadow;
    } else {
        for (const Control* c : m_form.controls()) {
            if (c->kind() == ControlKind::Label) {
                under = c->foreColour();
                break;
            }
        }
    }
    setColours(&m_window, under, 0, true);
}

void ClockSurface::outlineText() {
    // A shaped window draws its outline as the edge of its shape, as nothing can blend a soft one
    // with the desktop; but where a picture fills the shape its edge is the picture's, and the
    // text over the picture keeps the outline drawn next to it, blended with the picture.
    const bool edgeOutlines = m_shaped && m_window.picture.isNull();
    for (QWidget* widget : m_widgets.widgets()) {
        if (!m_look.shadow || edgeOutlines) {
            widget->setGraphicsEffect(nullptr);
            continue;
        }
        // An outline all round rather than a cast shadow: the text reads on any background
        // whichever way the light falls.
        widget->setGraphicsEffect(
            new TextOutline(colourOf(*m_look.shadow), outlineReach(widget->font())));
    }
}

void ClockSurface::shapeToContent(const Rect& placed) {
    if (!m_shaped) {
        return;
    }
    QList<QWidget*> drawings;
    for (QWidget* widget : m_widgets.widgets()) {
        if (widget->parentWidget() == &m_window) {
            drawings.append(widget);
        }
    }
    // The outline as wide as it is drawn where a compositor blends it, for the largest text.
    int outline = 0;
    if (m_look.shadow) {
        for (const QWidget* drawing : drawings) {
            outline = std::max(outline, outlineReach(drawing->font()));
        }
    }
    // The size the program gave the window: the window system may apply it late.
    const QSize size =
        placed.width > 0 && placed.height > 0 ? rectOf(placed).size() : m_window.size();
    m_window.setMask(
        m_shape.of(size, m_window.devicePixelRatioF(), m_window.picture, drawings, outline));
}

} // namespace horvane
