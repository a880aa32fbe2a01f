#pragma once

#include "ports/ProgramCommand.h"
#include "program/FolderStart.h"

#include <string>
#include <vector>

namespace horvane {

// A start's one way onto its folder, before any toolkit starts: it takes the folder's lock, or
// hands its commands to the program that serves the folder over the session bus and ends with
// its answer. That needs neither the display nor fonts nor windows, with or without a display,
// and the user waits for none of them.
class FolderHandOver {
public:
    // folder is the absolute path of a folder that exists; argv is the program's own, for a
    // start that must begin again (see the source). The outcome holds the lock when this start
    // is to serve the folder.
    static FolderStart::Outcome takeOrHandOver(const std::string& folder,
                                               const std::vector<ProgramCommand>& commands,
                                               char** argv);
};

} // namespace horvane
