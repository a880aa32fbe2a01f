#pragma once

#include "platform/Form.h"

#include <QObject>
#include <QSystemTrayIcon>

namespace horvane {

// The way back to a window that lets every click through: an icon in the desktop's system tray
// (the X tray or a StatusNotifierItem host, as Qt finds one) that tells the form of each click,
// so that the form can open its menu there. It shows nothing where the desktop has no tray, and
// knows nothing of the menu itself.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(Form& form, const QIcon& icon);

private:
    QSystemTrayIcon m_icon;
};

} // namespace horvane
