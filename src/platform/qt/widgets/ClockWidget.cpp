#include "platform/qt/widgets/ClockWidget.h"

#include <QCloseEvent>
#include <QPainter>

namespace horvane {

ClockWidget::ClockWidget(Form& form)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_form(form) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
}

void ClockWidget::renewNativeWindow() {
    destroy();
    create();
}

// The window manager's close (Alt+F4, a taskbar's close) goes to the form, which ends the
// program as Exit does; the window itself goes only with the program, when Qt closes every
// window as it quits.
void ClockWidget::closeEvent(QCloseEvent* event) {
    if (programEnding) {
        event->accept();
        return;
    }
    event->ignore();
    m_form.closeRequested();
}

void ClockWidget::paintEvent(QPaintEvent*) {
    if (picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
}

} // namespace horvane
