#pragma once

#include "platform/qt/widgets/ClockInUse.h"
#include "platform/qt/widgets/MessageBoxTurns.h"
#include "platform/qt/widgets/ModalWindows.h"
#include "ports/MessageBoxes.h"

namespace horvane {

// The program's message boxes on Qt: each over the open dialog or the clock in use, kept clear
// of that clock, and shown in turns (MessageBoxTurns), never inside one another.
class QtMessageBoxes : public MessageBoxes {
public:
    QtMessageBoxes(ModalWindows& modal, const ClockInUse& clocks);

    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;

private:
    // Shows one message box and waits until it is closed.
    void showBox(const BoxRequest& request);

    ModalWindows& m_modal;
    const ClockInUse& m_clocks;
    MessageBoxTurns m_boxes;
};

} // namespace horvane
