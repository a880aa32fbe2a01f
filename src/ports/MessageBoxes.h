#pragma once

#include "base/Types.h"

#include <string>

namespace horvane {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal message box with an OK button only.
    virtual void messageBox(const std::string& text, MessageIcon icon,
                            const std::string& title) = 0;
};

} // namespace horvane
