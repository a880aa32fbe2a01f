#include "platform/qt/widgets/ClockDesktopWindow.h"

#include "platform/qt/widgets/ProgramIcon.h"
#include "platform/qt/widgets/TrayIcon.h"
#include "platform/qt/widgets/WidgetLook.h"
#include "platform/qt/x11/CompositorWatch.h"
#include "platform/qt/x11/X11Looks.h"
#include "platform/qt/x11/X11States.h"

#include <QWindow>

namespace horvane {

ClockDesktopWindow::ClockDesktopWindow(Form& form)
    : FormWindow(form, new ClockWidget(form)), m_surface(form, clock(), widgets()),
      m_mouse(form, widgets(), placed()) {
    m_mouse.watch(window());
    // A see-through clock changes its window as the compositor comes or goes: the alpha
    // channel needs one, and a shape is only a makeshift without.
    connect(&CompositorWatch::instance(), &CompositorWatch::changed, this, [this] {
        if (m_look.seeThrough) {
            setLook(m_look);
        }
    });
}

ClockDesktopWindow::~ClockDesktopWindow() = default;

ClockWidget& ClockDesktopWindow::clock() const {
    return *static_cast<ClockWidget*>(window());
}

void ClockDesktopWindow::formChanged(Form& form) {
    FormWindow::formChanged(form);
    if (m_trayIcon) {
        m_trayIcon->name(m_look.caption);
    }
}

void ClockDesktopWindow::paintWindowColour() {
    m_surface.paintColour();
}

void ClockDesktopWindow::controlShown() {
    if (m_surface.shaped()) {
        m_surface.paintColour();
        m_surface.shapeToContent(placed());
    }
}

void ClockDesktopWindow::setRect(const Rect& rect) {
    FormWindow::setRect(rect);
    m_surface.shapeToContent(placed());
}

void ClockDesktopWindow::programEnding() {
    clock().programEnding = true;
}

void ClockDesktopWindow::setPicture(const QImage* picture) {
    clock().picture = picture ? *picture : QImage();
    clock().update();
    m_surface.outlineText();
    m_surface.shapeToContent(placed());
}

void ClockDesktopWindow::setLook(const WindowLook& look) {
    const WindowLook before = m_look;
    m_look = look;
    const bool alpha = look.seeThrough && CompositorWatch::instance().running();
    if (alpha != window()->testAttribute(Qt::WA_TranslucentBackground)) {
        renewNativeWindow(alpha);
    } else if (look.clickThrough != before.clickThrough) {
        applyFlags();
    }
    m_surface.follow(look, alpha);
    m_surface.paintColour();
    m_surface.outlineText();
    setOpacityHint(window()->windowHandle(), look.opacity);
    if (!look.clickThrough) {
        m_trayIcon.reset();
    } else if (!m_trayIcon) {
        m_trayIcon = std::make_unique<TrayIcon>(form(), ProgramIcon::icon(), this);
    }
    if (m_trayIcon) {
        m_trayIcon->name(look.caption);
    }
    if (!m_surface.shaped()) {
        window()->clearMask();
    }
    m_surface.shapeToContent(placed());
    window()->update();
}

void ClockDesktopWindow::renewNativeWindow(bool alpha) {
    QWidget* w = window();
    const bool visible = w->isVisible();
    w->hide();
    w->setAttribute(Qt::WA_TranslucentBackground, alpha);
    w->setAttribute(Qt::WA_NoSystemBackground, alpha);
    clock().renewNativeWindow();
    nativeWindowMade();
    w->setGeometry(rectOf(placed()));
    applyFlags();
    if (visible) {
        prepareDesktopWindow(w->windowHandle(), onDesktop);
        w->show();
        if (stacking() == Stacking::OnBottom) {
            w->lower();
        }
        // Qt makes the native window once more as it maps it, since its stacking changed while
        // it was unmapped, and believes the new one lets clicks through as the old one did: it
        // does not, until Qt is told again.
        retellClickThrough();
    }
}

void ClockDesktopWindow::retellClickThrough() {
    if (!m_look.clickThrough) {
        return;
    }
    QWindow* handle = window()->windowHandle();
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags & ~Qt::WindowTransparentForInput);
    handle->setFlags(flags);
}

void ClockDesktopWindow::cameOnScreen(QWindow* handle) {
    // Some window managers (fluxbox) place a new window by their own
    // rules, whatever place it asks for; the clock is only ever moved
    // by the program, so it goes back to the program's place.
    keepPlace(handle, px(placed().left), px(placed().top));
    // A window manager gives its frame the window's input shape as it takes the window
    // in, and may have done so before the window made anew was told to let clicks
    // through: told once more, now that it is managed, the frame follows.
    retellClickThrough();
}

} // namespace horvane
