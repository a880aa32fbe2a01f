/*
 * Turns the program's message requests into Qt message boxes that take turns through
 * MessageBoxTurns. messageBox maps the icon, normalises line ends and asks for a turn. On Show it
 * opens the box, then each box that waited for it. showBox records each box as open for exactly
 * the span of its modal loop.
 */
#include "platform/qt/widgets/QtMessageBoxes.h"

#include "platform/qt/widgets/MessageBox.h"

namespace horvane {

QtMessageBoxes::QtMessageBoxes(ModalWindows& modal, const ClockInUse& clocks)
    : m_modal(modal), m_clocks(clocks) {}

void QtMessageBoxes::messageBox(const std::string& text, MessageIcon icon,
                                const std::string& title) {
    if (m_modal.ending()) {
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Error:
        qicon = QMessageBox::Critical;
        break;
    case MessageIcon::Warning:
        qicon = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case MessageIcon::None:
        break;
    }
    // "\r\n" becomes "\n" because MessageBoxTurns splits and compares lines on '\n' alone.
    const BoxRequest request{
        qicon, QString::fromStdString(title),
        QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))};
    if (m_boxes.ask(request, m_modal.loops()) != MessageBoxTurns::Turn::Show) {
        return;
    }
    showBox(request);
    // The boxes asked for while it was open waited for it; they show now, one after another,
    // from here rather than inside one another.
    while (!m_modal.ending()) {
        const std::optional<BoxRequest> next = m_boxes.nextWaiting();
        if (!next) {
            break;
        }
        showBox(*next);
    }
    // Once ending breaks the loop, the boxes still waiting are forgotten rather than shown.
    m_boxes.dropWaiting();
}

void QtMessageBoxes::showBox(const BoxRequest& request) {
    QWidget* owner = m_clocks.dialogOwner();
    MessageBox box(request.icon, request.title, request.text, owner);
    if (owner != nullptr && owner == m_clocks.current()) {
        box.keepClear = owner;
    }
    // Code running inside this box's exec sees loops() equal to this level. So
    // MessageBoxTurns::ask makes a new request there wait instead of nesting.
    m_boxes.opened(box, request, m_modal.loops() + 1);
    m_modal.run([&box] { return box.exec(); });
    m_boxes.closed(box);
}

} // namespace horvane
