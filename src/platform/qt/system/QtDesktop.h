#pragma once

#include "ports/Desktop.h"

namespace horvane {

// The desktop around the program: the folder it was started in and the desktop's own date and
// time settings tool, started detached. It shows no window of its own.
class QtDesktop : public Desktop {
public:
    std::string currentDirectory() const override;
    ToolStart startDateTimeTool() override;
};

} // namespace horvane
