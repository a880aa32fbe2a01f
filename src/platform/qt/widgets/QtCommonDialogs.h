#pragma once

#include "platform/qt/widgets/ClockInUse.h"
#include "platform/qt/widgets/ModalWindows.h"
#include "ports/CommonDialogs.h"

#include <QStringList>

#include <string>

namespace horvane {

// The pickers on Qt: a colour, a font (FontPicker) and a file to open, each over the open dialog
// or the clock in use.
class QtCommonDialogs : public CommonDialogs {
public:
    QtCommonDialogs(ModalWindows& modal, const ClockInUse& clocks);

    bool chooseColour(Colour& colour) override;
    bool chooseFont(FontSpec& font) override;
    bool chooseOpenFile(FileDialogRequest& request) override;

private:
    ModalWindows& m_modal;
    const ClockInUse& m_clocks;
};

} // namespace horvane
