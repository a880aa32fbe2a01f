#pragma once

#include "form/Form.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <string>

namespace horvane {

// The way back to a window that lets every click through: an icon in the desktop's system tray
// (the X tray or a StatusNotifierItem host, as Qt finds one) that tells the form of each click,
// so that the form can open its menu there, and whose tooltip names the window, so that the icons
// of several clocks are told apart. It shows nothing where the desktop has no tray, and knows
// nothing of the menu itself.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // A child of parent, which finds it among its children; whoever holds it deletes it.
    TrayIcon(Form& form, const QIcon& icon, QObject* parent);

    // Names the window in the tooltip by the caption, if any, and the form's title as it is
    // now: again whenever either changes.
    void name(const std::string& caption);

private:
    Form& m_form;
    QSystemTrayIcon m_icon;
};

} // namespace horvane
