#include "platform/qt/widgets/TrayIcon.h"

#include "platform/qt/widgets/WidgetLook.h"

namespace horvane {

TrayIcon::TrayIcon(Form& form, const QIcon& icon, QObject* parent)
    : QObject(parent), m_form(form), m_icon(icon, this) {
    // Any button opens the menu: a tray host may give the left click or the right one, and
    // either is the user asking for the clock. The second click of a double click is one more
    // of the first, not a second request.
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [&form](QSystemTrayIcon::ActivationReason reason) {
                if (reason != QSystemTrayIcon::DoubleClick) {
                    form.trayIconClicked();
                }
            });
    name("");
    m_icon.show();
}

void TrayIcon::name(const std::string& caption) {
    // The caption first, as the clock shows it; the title tells apart clocks without one, or
    // with the same one.
    const QString title = textOf(m_form.title());
    const QString text = caption.empty() ? title : textOf(caption) + " - " + title;
    // A tray host is told of every new tooltip: none when nothing changed.
    if (text != m_icon.toolTip()) {
        m_icon.setToolTip(text);
    }
}

} // namespace horvane
