#include "app/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace horvane {

namespace {

// How long start-up waits for a first drawing that may not come: longer than any start of the
// first clock takes on a busy machine, short enough that a program whose clock starts hidden is
// soon reached by later starts.
constexpr int drawingAwaitedMs = 2000;

} // namespace

FirstPaint::FirstPaint(std::function<void()> then) : m_then(std::move(then)) {
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(drawingAwaitedMs, this, [this] { run(); });
}

bool FirstPaint::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Paint || !m_then) {
        return false;
    }
    // After this drawing has reached the window, not inside it.
    QTimer::singleShot(0, this, [this] { run(); });
    QCoreApplication::instance()->removeEventFilter(this);
    return false;
}

void FirstPaint::run() {
    if (!m_then) {
        return;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    const std::function<void()> then = std::move(m_then);
    m_then = nullptr;
    then();
}

} // namespace horvane
