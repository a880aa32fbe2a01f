#include "platform/qt/widgets/MessageBox.h"

#include <QScreen>

#include <algorithm>

namespace horvane {

namespace {

// Room left above a box for the title bar the window manager puts on it, since a position
// given to the window system is that of the box's inside. Title bars of the common window
// managers are 20 to 30 pixels high.
constexpr int titleBarAllowance = 32;
// Space between the box's frame and the window it keeps clear of.
constexpr int gap = 8;

} // namespace

MessageBox::MessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(icon, title, text, QMessageBox::Ok, owner) {
    setTextFormat(Qt::PlainText);
}

void MessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event); // takes its final size here
    if (keepClear && keepClear->isVisible()) {
        moveClearOf(*keepClear);
    }
}

void MessageBox::moveClearOf(const QWidget& window) {
    const QRect avoid = window.frameGeometry();
    const QRect framed = geometry().adjusted(0, -titleBarAllowance, 0, 0);
    if (!framed.intersects(avoid)) {
        return;
    }
    QScreen* screen = window.screen();
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int left = avoid.center().x() - width() / 2;
    left = std::clamp(left, desk.left(), std::max(desk.left(), desk.right() + 1 - width()));
    // Below the clock where the box fits, otherwise above it.
    int top = avoid.bottom() + 1 + gap + titleBarAllowance;
    if (top + height() > desk.bottom() + 1) {
        top = std::max(desk.top() + titleBarAllowance, avoid.top() - gap - height());
    }
    move(left, top);
}

} // namespace horvane
