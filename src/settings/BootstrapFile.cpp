#include "settings/BootstrapFile.h"

#include "files/FileIdentity.h"
#include "files/FolderLock.h"
#include "files/FolderState.h"
#include "files/SharedFolder.h"
#include "ini/ProfileFile.h"
#include "ini/ProfileSnapshot.h"
#include "settings/SettingsFile.h"

#include <algorithm>

namespace horvane {

namespace {

// The file's name in the start folder, and its two sections: the first names the first clock's
// settings file by folder and name, the second lists the clocks added later.
constexpr const char* bootstrapFile = "horvane.ini";
constexpr const char* firstClockSection = "Horvane";
constexpr const char* firstClockPathKey = "iniPath";
constexpr const char* firstClockFileKey = "iniFile";
constexpr const char* clocksSection = "Clocks";
constexpr const char* clockKeyPrefix = "Clock";

std::string clockKey(int number) {
    return clockKeyPrefix + std::to_string(number);
}

bool contains(const std::vector<FileIdentity>& files, const FileIdentity& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

std::vector<FileIdentity> identities(const std::vector<std::string>& paths) {
    std::vector<FileIdentity> found;
    for (const std::string& path : paths) {
        found.push_back(FileIdentity::of(path));
    }
    return found;
}

} // namespace

BootstrapFile::BootstrapFile(std::string startDir)
    : m_startDir(std::move(startDir)), m_trusted(!placedByAnotherUser(path())) {}

std::string BootstrapFile::path() const {
    return m_startDir + bootstrapFile;
}

ProfileSnapshot BootstrapFile::read() const {
    return m_trusted ? ProfileSnapshot::read(path()) : ProfileSnapshot::none();
}

std::optional<std::string> BootstrapFile::unreadable(const ProfileSnapshot& file) const {
    switch (file.found()) {
    case ProfileSnapshot::Found::Read:
        return std::nullopt;
    case ProfileSnapshot::Found::Refused:
        return notSettingsReason(file);
    case ProfileSnapshot::Found::Missing:
        break;
    }
    if (!m_trusted || isFolder(m_startDir)) {
        return std::nullopt;
    }
    return "its folder is gone (moved or deleted) or cannot be searched";
}

SettingsPlace BootstrapFile::firstClock(const ProfileSnapshot& file) const {
    // Read whole: a cut folder or name would send the settings to another file.
    SettingsPlace place;
    place.iniPath = file.wholeValue(firstClockSection, firstClockPathKey, m_startDir);
    place.iniFile = file.wholeValue(firstClockSection, firstClockFileKey, "settings.ini");
    return place;
}

std::vector<BootstrapFile::Entry> BootstrapFile::entries(const ProfileSnapshot& file) const {
    std::vector<Entry> found;
    for (int number = 1; number <= maxClockKey; ++number) {
        const std::string value = file.wholeValue(clocksSection, clockKey(number), "");
        SettingsPlace place;
        if (!value.empty() && place.setPath(value.front() == '/' ? value : m_startDir + value)) {
            found.push_back({value, place.path()});
        }
    }
    return found;
}

std::vector<SettingsPlace> BootstrapFile::addedClocks(const ProfileSnapshot& file,
                                                      const SettingsPlace& first) {
    std::vector<SettingsPlace> places;
    std::vector<FileIdentity> seen{FileIdentity::of(first.path())};
    m_own.clear();
    for (const Entry& entry : entries(file)) {
        m_own.push_back(entry.path);
        const FileIdentity id = FileIdentity::of(entry.path);
        if (contains(seen, id)) {
            continue;
        }
        seen.push_back(id);
        SettingsPlace place;
        place.setPath(entry.path);
        places.push_back(std::move(place));
    }
    return places;
}

bool BootstrapFile::recordFirstClock(const SettingsPlace& place) const {
    if (!m_trusted || !writable(place.iniPath) || !writable(place.iniFile)) {
        return false;
    }
    const FolderLock turn(m_startDir);
    return turn.ready() &&
           writeProfileStrings({{firstClockSection, firstClockPathKey, place.iniPath},
                                {firstClockSection, firstClockFileKey, place.iniFile}},
                               path());
}

bool BootstrapFile::recordAddedClocks(const std::vector<SettingsPlace>& places) {
    std::vector<std::string> mine;
    for (const SettingsPlace& place : places) {
        if (!writable(listedName(place))) {
            return false;
        }
        mine.push_back(place.path());
    }
    if (!m_trusted) {
        return false;
    }
    const FolderLock turn(m_startDir);
    if (!turn.ready()) {
        return false;
    }
    // The list as it stands now, another program's changes included: the entries this program
    // had and no longer has go, every other entry stays as it is spelt (once), and the files it
    // has and did not have are added. An entry of its own that the other program took off stays
    // off: that program's change is not undone.
    const std::vector<FileIdentity> had = identities(m_own);
    const std::vector<FileIdentity> has = identities(mine);
    std::vector<std::string> list;
    std::vector<FileIdentity> listed;
    for (const Entry& entry : entries(ProfileSnapshot::read(path()))) {
        const FileIdentity id = FileIdentity::of(entry.path);
        if ((contains(had, id) && !contains(has, id)) || contains(listed, id)) {
            continue;
        }
        list.push_back(entry.listed);
        listed.push_back(id);
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!contains(had, has[i]) && !contains(listed, has[i])) {
            list.push_back(listedName(places[i]));
            listed.push_back(has[i]);
        }
    }

    std::vector<ProfileEntry> written;
    int number = 0;
    for (const std::string& name : list) {
        written.push_back({clocksSection, clockKey(++number), name});
    }
    // Every key past the list goes, empty ones too, so that a closed clock leaves no line
    // behind; removing a key the file lacks changes nothing.
    while (++number <= maxClockKey) {
        written.push_back(ProfileEntry::removal(clocksSection, clockKey(number)));
    }
    if (!writeProfileStrings(written, path())) {
        return false;
    }
    m_own = std::move(mine);
    return true;
}

std::string BootstrapFile::listedName(const SettingsPlace& place) const {
    const std::string full = place.path();
    if (full.size() > m_startDir.size() && full.compare(0, m_startDir.size(), m_startDir) == 0) {
        return full.substr(m_startDir.size());
    }
    return full;
}

bool BootstrapFile::writable(const std::string& path) {
    return path.find_first_of("\r\n") == std::string::npos;
}

bool BootstrapFile::sameFile(const std::string& a, const std::string& b) {
    return FileIdentity::of(a) == FileIdentity::of(b);
}

} // namespace horvane
