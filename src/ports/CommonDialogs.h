#pragma once

#include "base/Types.h"

#include <optional>
#include <string>

namespace horvane {

struct FileDialogRequest {
    std::string title;
    std::string filter; // "Description|patterns|Description|patterns"
    int filterIndex = 0;
    std::string fileName; // start value; the choice on return
};

class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // Each returns false when the user cancels.
    virtual bool chooseColour(Colour& colour) = 0;
    virtual bool chooseFont(FontSpec& font) = 0;
    virtual bool chooseOpenFile(FileDialogRequest& request) = 0;
};

} // namespace horvane
