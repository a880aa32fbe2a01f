#pragma once

#include <string>

namespace horvane {

// How an attempt to start the desktop's date and time settings tool went.
enum class ToolStart { Started, NotInstalled, Failed };

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::string currentDirectory() const = 0;
    // Starts the desktop's own date and time settings tool, detached. Failed when
    // a tool is installed but none could be started.
    virtual ToolStart startDateTimeTool() = 0;
};

} // namespace horvane
