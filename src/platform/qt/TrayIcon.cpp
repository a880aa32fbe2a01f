#include "platform/qt/TrayIcon.h"

#include <QApplication>

namespace horvane {

TrayIcon::TrayIcon(Form& form, const QIcon& icon) : m_icon(icon) {
    m_icon.setToolTip(QApplication::applicationDisplayName());
    // Any button opens the menu: a tray host may give the left click or the right one, and
    // either is the user asking for the clock. The second click of a double click is one more
    // of the first, not a second request.
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [&form](QSystemTrayIcon::ActivationReason reason) {
                if (reason != QSystemTrayIcon::DoubleClick) {
                    form.trayIconClicked();
                }
            });
    m_icon.show();
}

} // namespace horvane
