#pragma once

#include "settings/SettingsPlace.h"

#include <optional>
#include <string>
#include <vector>

namespace horvane {

class ProfileSnapshot;

// The bootstrap file in the start folder: which settings file the first clock uses (section
// "Horvane"), and which files the clocks added later use (section "Clocks", keys Clock1,
// Clock2, ... in order, each a path relative to the start folder or absolute). It reads and
// writes those two sections and nothing else; which clocks run is the program's business.
//
// Another program may serve the same folder: every write takes turns with it (a lock on the
// folder), reads the file afresh and changes only this program's own entries of the list.
// A bootstrap file another user put in a folder every user may write is not used at all.
class BootstrapFile {
public:
    // More clocks than this are never started from the list: a crafted file must not be able
    // to open thousands of windows. A desktop full of clocks is a few dozen.
    static constexpr std::size_t maxAddedClocks = 64;
    // The keys looked at, so a list with gaps (Clock1, Clock5) still reads in order.
    static constexpr int maxClockKey = 256;

    explicit BootstrapFile(std::string startDir);

    std::string path() const;

    // False for a file another user put in a folder every user may write: it is read as no
    // file and never written.
    bool trusted() const { return m_trusted; }
    // The file as it stands now; no file when it is not trusted.
    ProfileSnapshot read() const;
    // Why a reading of the file says nothing of the list, which then is not an empty list: the
    // file is there and refused (this user may not read it, or it is no profile), or its folder
    // is gone (moved or deleted) or cannot be searched. Nothing when the reading is the list, a
    // file missing in its folder an empty one.
    std::optional<std::string> unreadable(const ProfileSnapshot& file) const;

    // The first clock's settings file, "settings.ini" in the start folder by default.
    SettingsPlace firstClock(const ProfileSnapshot& file) const;
    // The added clocks' settings files in list order: empty values, values naming no file
    // (ending in a separator) and a second naming of the same file (or of the first clock's)
    // are left out, a hard link to one counting as the same file. The program starts at most
    // maxAddedClocks of them. Every file named is this program's own entry from now on.
    std::vector<SettingsPlace> addedClocks(const ProfileSnapshot& file, const SettingsPlace& first);

    // Records the first clock's file; false when the bootstrap file could not be written or the
    // path cannot be written into it as it stands (a line break in it).
    bool recordFirstClock(const SettingsPlace& place) const;
    // Makes this program's entries of the list these files: the files it had and no longer has
    // go, the ones it did not have are added at the end, and every other entry (another
    // program's) stays as it is; keys past the list go, up to maxClockKey. False as
    // recordFirstClock.
    bool recordAddedClocks(const std::vector<SettingsPlace>& places);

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
    // The list's entries in key order, each as the file spells it, with the path it names.
    struct Entry {
        std::string listed;
        std::string path;
    };
    std::vector<Entry> entries(const ProfileSnapshot& file) const;

    std::string m_startDir; // ends in its separator
    bool m_trusted = true;
    // The files this program's entries name, as it last read or wrote the list.
    std::vector<std::string> m_own;
};

} // namespace horvane
