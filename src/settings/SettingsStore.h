#pragma once

#include "settings/SetupControls.h"

#include <string>

namespace horvane {

// The settings store as the settings file commands see it: the controls, and the two things a
// reading of the file asks of the dialog that holds them. It lets those commands live below the
// dialog; it has no behaviour of its own, frmSetup supplies it.
class SettingsStore : public SetupControls {
public:
    // The file names a background picture: load it into imgBGImage, keeping the name when the
    // file is no picture.
    virtual void loadStoredPicture(const std::string& path) = 0;
    // Another settings file is in use: the title names it.
    virtual void showTitle() = 0;

protected:
    ~SettingsStore() override = default;
};

} // namespace horvane
