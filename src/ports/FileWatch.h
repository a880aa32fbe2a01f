#pragma once

#include <functional>
#include <string>
#include <vector>

namespace horvane {

// Tells when files change on disk: written in place and closed, or replaced by a rename onto
// their name (as editors and sed -i do). It reports which of the watched files changed, a burst
// of changes as one report once the files have been quiet for a moment, and a change that
// writes going on without a pause would hold back at most a second after it began; it neither
// reads them nor tells whose change it was.
class FileWatch {
public:
    virtual ~FileWatch() = default;
    using Changed = std::function<void(const std::vector<std::string>& paths)>;
    // Watches these files from now on, in place of those watched before; changed runs on the
    // user-interface thread with the paths as given here.
    virtual void watch(const std::vector<std::string>& paths, Changed changed) = 0;
};

} // namespace horvane
