#include "ini/ProfileFile.h"

// Ties the text rules (ProfileText) to the file for writes (reads are ProfileSnapshot's): a write
// reads the file it will change, applies the keys to its text and hands the result to
// FileReplacement.
//
// A file the reader refuses (over its size cap, a device, a file of /proc) or one with more named
// lines than ProfileText takes is never written: it is not a profile file, and rewriting it
// could cost gigabytes.
//
// A file whose permission bits allow nobody to write it counts as read-only and is refused, as
// Windows refuses read-only files (checked on the bits because root passes every access()).
// A missing folder is not created, and neither is a missing file that a batch would leave empty
// (one that only removes keys). Keys are removed on request; sections never are.

#include "files/FileReplacement.h"
#include "files/FolderState.h"
#include "files/WholeFile.h"
#include "ini/ProfileSnapshot.h"

#include <algorithm>
#include <optional>

namespace horvane {

namespace {

bool belongsElsewhere(const ProfileText& text, const std::vector<std::string>& ownSections) {
    return text.content().find_first_not_of(" \t\r\n") != std::string::npos &&
           std::none_of(ownSections.begin(), ownSections.end(),
                        [&](const std::string& section) { return text.hasSection(section); });
}

OwnProfileWrite writeInto(const std::vector<ProfileEntry>& entries, const std::string& path,
                          const std::vector<std::string>* ownSections) {
    constexpr auto outcome = [](bool written) {
        return written ? OwnProfileWrite::Written : OwnProfileWrite::Failed;
    };
    bool anyValid = false;
    bool allValid = true;
    for (const ProfileEntry& entry : entries) {
        const bool valid =
            ProfileText::writableSection(entry.section) && ProfileText::writableKey(entry.key);
        anyValid = anyValid || valid;
        allValid = allValid && valid;
    }
    if (!anyValid) {
        return outcome(allValid);
    }

    const std::optional<std::string> target = FileReplacement::target(path);
    if (!target) {
        return OwnProfileWrite::Failed;
    }
    std::string old;
    struct stat info {};
    const WholeFile::Status read = WholeFile::read(*target, old, info);
    if (read == WholeFile::Status::Failed) {
        return OwnProfileWrite::Failed;
    }
    const bool exists = read == WholeFile::Status::Read;
    if (exists && !mayWrite(*target, info)) {
        return OwnProfileWrite::Failed;
    }
    const ProfileText text(std::move(old));
    if (text.tooLong()) {
        return OwnProfileWrite::Failed;
    }
    if (ownSections != nullptr && belongsElsewhere(text, *ownSections)) {
        return OwnProfileWrite::OthersFile;
    }
    bool refused = false;
    const std::string updated = text.withKeys(entries, refused);
    if (updated == text.content()) {
        return outcome(allValid);
    }
    return outcome(
        FileReplacement::write(*target, updated, exists ? &info : nullptr, text.content()) &&
        allValid);
}

} // namespace

bool writeProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path) {
    return writeInto(entries, path, nullptr) == OwnProfileWrite::Written;
}

OwnProfileWrite writeProfileStrings(const std::vector<ProfileEntry>& entries,
                                    const std::string& path,
                                    const std::vector<std::string>& ownSections) {
    return writeInto(entries, path, &ownSections);
}

} // namespace horvane
