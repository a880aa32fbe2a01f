#pragma once

#include "settings/SettingsPlace.h"

#include <string>
#include <vector>

namespace horvane {

class ProfileSnapshot;

// The bootstrap file in the start folder: which settings file the first clock uses (section
// "Horvane"), and which files the clocks added later use (section "Clocks", keys Clock1,
// Clock2, ... in order, each a path relative to the start folder or absolute). It reads and
// writes those two sections and nothing else; which clocks run is the program's business.
class BootstrapFile {
public:
    // More clocks than this are never started from the list: a crafted file must not be able
    // to open thousands of windows. A desktop full of clocks is a few dozen.
    static constexpr std::size_t maxAddedClocks = 64;
    // The keys looked at, so a list with gaps (Clock1, Clock5) still reads in order.
    static constexpr int maxClockKey = 256;

    explicit BootstrapFile(std::string startDir) : m_startDir(std::move(startDir)) {}

    std::string path() const;

    // The first clock's settings file, "settings.ini" in the start folder by default.
    SettingsPlace firstClock(const ProfileSnapshot& file) const;
    // The added clocks' settings files in list order: empty values, values naming no file
    // (ending in a separator) and a second naming of the same file (or of the first clock's)
    // are left out, a hard link to one counting as the same file. The program starts at most
    // maxAddedClocks of them.
    std::vector<SettingsPlace> addedClocks(const ProfileSnapshot& file,
                                           const SettingsPlace& first) const;

    // Records the first clock's file; false when the bootstrap file could not be written or the
    // path cannot be written into it as it stands (a line break in it).
    bool recordFirstClock(const SettingsPlace& place) const;
    // Rewrites the list as exactly these files, in this order, and removes the keys past it up
    // to maxClockKey. False as recordFirstClock.
    bool recordAddedClocks(const std::vector<SettingsPlace>& places) const;

    // How the list names a settings file: relative to the start folder when it lies inside it,
    // so that the folder can move with its clocks, else absolute.
    std::string listedName(const SettingsPlace& place) const;
    // Whether a path can go into the file and come back the same: a profile line ends at a
    // line break, so a path holding one would be read back as another file.
    static bool writable(const std::string& path);
    // The same file, however the two paths reach it (relative parts, links, hard links, bind
    // mounts); a file not there yet by its spelling.
    static bool sameFile(const std::string& a, const std::string& b);

private:
    std::string m_startDir; // ends in its separator
};

} // namespace horvane
