#include "platform/qt/widgets/ModalWindows.h"

#include <QApplication>
#include <QWidget>

namespace horvane {

void ModalWindows::closeAll() {
    // Hiding a dialog ends its event loop once control returns to it. Each round closes one
    // window; a window that refuses to go stops the loop rather than spinning on it.
    for (int round = 0; round < 16; ++round) {
        QWidget* open = QApplication::activePopupWidget();
        if (!open) {
            open = QApplication::activeModalWidget();
        }
        if (!open) {
            return;
        }
        open->hide();
        if (open->isVisible()) {
            return;
        }
    }
}

} // namespace horvane
