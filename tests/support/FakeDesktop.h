#pragma once

#include "ports/Desktop.h"
#include "support/FakeRecord.h"

#include <string>

namespace horvane {

// The desktop's folder and date and time tool, as the test sets them.
class FakeDesktop : public virtual Desktop, public virtual FakeRecord {
public:
    std::string currentDirectory() const override { return currentDir; }
    ToolStart startDateTimeTool() override {
        calls.push_back("dateTimeTool");
        return dateTimeTool;
    }

    std::string currentDir = "/tmp/";
    ToolStart dateTimeTool = ToolStart::Started;
};

} // namespace horvane
