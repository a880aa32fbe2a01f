/*
 * Reads and writes the bootstrap profile in the start folder. firstClock and addedClocks turn a
 * snapshot of it into settings places, and the two record methods write them back with
 * writeProfileStrings. Names listed inside the start folder are stored relative to it by
 * listedName, and addedClocks puts the start folder back in front of any name not starting with
 * '/'. File identity, not spelling, decides which entries repeat one another.
 */
#include "program/BootstrapFile.h"

#include "clock/ProgramState.h"
#include "platform/FileIdentity.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileSnapshot.h"

#include <algorithm>

namespace horvane {

namespace {

std::string clockKey(int number) {
    return ProgramState::clockKeyPrefix + std::to_string(number);
}

} // namespace

std::string BootstrapFile::path() const {
    return m_startDir + ProgramState::bootstrapFile;
}

SettingsPlace BootstrapFile::firstClock(const ProfileSnapshot& file) const {
    // Read whole: a cut folder or name would send the settings to another file.
    SettingsPlace place;
    place.iniPath =
        file.wholeValue(ProgramState::bootstrapSection, ProgramState::bootstrapPathKey, m_startDir);
    place.iniFile = file.wholeValue(ProgramState::bootstrapSection, ProgramState::bootstrapFileKey,
                                    "settings.ini");
    return place;
}

std::vector<SettingsPlace> BootstrapFile::addedClocks(const ProfileSnapshot& file,
                                                      const SettingsPlace& first) const {
    std::vector<SettingsPlace> places;
    // Seeded with the first clock's file, so a list entry naming that file by any path is dropped
    // like a repeat.
    std::vector<FileIdentity> seen{FileIdentity::of(first.path())};
    // Every key from 1 to maxClockKey is tried, so gaps in the numbering are passed over and key
    // order is kept. The count is not capped at maxAddedClocks here.
    for (int number = 1; number <= maxClockKey; ++number) {
        const std::string value =
            file.wholeValue(ProgramState::clocksSection, clockKey(number), "");
        if (value.empty()) {
            continue;
        }
        SettingsPlace place;
        // A value starting with '/' is taken as absolute, anything else as relative to the start
        // folder; a value setPath refuses is skipped.
        if (!place.setPath(value.front() == '/' ? value : m_startDir + value)) {
            continue;
        }
        const FileIdentity id = FileIdentity::of(place.path());
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            continue;
        }
        seen.push_back(id);
        places.push_back(std::move(place));
    }
    return places;
}

bool BootstrapFile::recordFirstClock(const SettingsPlace& place) const {
    if (!writable(place.iniPath) || !writable(place.iniFile)) {
        return false;
    }
    return writeProfileStrings(
        {{ProgramState::bootstrapSection, ProgramState::bootstrapPathKey, place.iniPath},
         {ProgramState::bootstrapSection, ProgramState::bootstrapFileKey, place.iniFile}},
        path());
}

bool BootstrapFile::recordAddedClocks(const std::vector<SettingsPlace>& places) const {
    std::vector<ProfileEntry> entries;
    int number = 0;
    for (const SettingsPlace& place : places) {
        const std::string name = listedName(place);
        // One unwritable name fails the call before anything is written, so the file never gets
        // half a list.
        if (!writable(name)) {
            return false;
        }
        // Keys are renumbered from 1 in list order, so gaps in the list read close up when it is
        // written.
        entries.push_back({ProgramState::clocksSection, clockKey(++number), name});
    }
    // Every key past the list goes, empty ones too, so that a closed clock leaves no line
    // behind; removing a key the file lacks changes nothing.
    while (++number <= maxClockKey) {
        // With 3 places, number is 3 after the loop, so keys 4 through 256 get removal entries.
        entries.push_back(ProfileEntry::removal(ProgramState::clocksSection, clockKey(number)));
    }
    return writeProfileStrings(entries, path());
}

std::string BootstrapFile::listedName(const SettingsPlace& place) const {
    const std::string full = place.path();
    // The strict size check keeps the start folder itself from becoming an empty name, which
    // addedClocks would skip.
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
