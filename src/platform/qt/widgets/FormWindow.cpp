#include "platform/qt/widgets/FormWindow.h"

#include "platform/qt/widgets/WidgetLook.h"
#include "platform/qt/x11/X11States.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace horvane {

FormWindow::FormWindow(Form& form, QWidget* window) : m_form(form), m_window(window) {
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    m_window->setObjectName(QString::fromStdString(form.name()));
    m_window->setWindowTitle(textOf(form.title()));
    m_window->installEventFilter(this);
    // Before a kind's own parts are made no change needs them: the hook reaches this class's
    // empty controlShown until the window is whole.
    m_widgets = std::make_unique<FormWidgets>(form, m_window.data(), [this] { controlShown(); });
    form.setObserver(this);
    formChanged(form);
}

FormWindow::~FormWindow() {
    m_form.setObserver(nullptr);
    m_widgets->stopFollowing();
    delete m_window.data();
}

void FormWindow::formChanged(Form& form) {
    m_window->setWindowTitle(textOf(form.title()));
    paintWindowColour();
}

void FormWindow::paintWindowColour() {
    setColours(m_window, m_form.backColour(), 0, true);
}

void FormWindow::setRect(const Rect& rect) {
    m_rect = rect;
    m_window->setGeometry(rectOf(rect));
}

void FormWindow::setStacking(Stacking stacking) {
    m_stacking = stacking;
    applyFlags();
    if (stacking == Stacking::OnBottom) {
        m_window->lower();
    } else {
        m_window->raise();
    }
}

void FormWindow::applyFlags() {
    Qt::WindowFlags flags = m_window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, m_stacking == Stacking::OnTop);
    flags.setFlag(Qt::WindowStaysOnBottomHint, m_stacking == Stacking::OnBottom);
    // Qt empties the window's input shape for this flag, on a mapped window too: the X server
    // then hands every click to the window below.
    flags.setFlag(Qt::WindowTransparentForInput, letsClicksThrough());
    if (QWindow* handle = m_window->windowHandle()) {
        // Changing the flags of the native window keeps it mapped: the window
        // manager only sees its state change, so nothing flickers.
        handle->setFlags(flags);
    } else {
        m_window->setWindowFlags(flags);
    }
    flagsApplied();
}

void FormWindow::nativeWindowMade() {
    m_settledOnScreen = false;
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
}

void FormWindow::restoreIfMinimised() {
    // Nothing the window manager does to a dialog may hide the clock. Minimising a dialog that
    // belongs to the clock minimises the clock with it on some window managers, and neither has
    // a taskbar entry to bring it back; so every window of the program comes back at once.
    if (!(m_window->windowState() & Qt::WindowMinimized)) {
        return;
    }
    QTimer::singleShot(0, m_window, [window = m_window] {
        if (window && (window->windowState() & Qt::WindowMinimized)) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    });
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == m_window->windowHandle()) {
        QWindow* handle = m_window->windowHandle();
        if (!handle->isExposed()) {
            m_settledOnScreen = false;
        } else if (!m_settledOnScreen) {
            // Once each time the window comes on the screen: a shaped window is exposed again at
            // every change of its shape, and each of these messages wakes the window manager.
            m_settledOnScreen = true;
            skipTaskbar(handle);
            cameOnScreen(handle);
        }
    }
    if (watched == m_window && event->type() == QEvent::WindowStateChange) {
        restoreIfMinimised();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace horvane
