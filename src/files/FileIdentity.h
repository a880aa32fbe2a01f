#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace horvane {

// Which file a path names: the device and inode of the file it reaches (links followed), so that
// a hard link, a bind mount or another spelling of the same file is known as that file. A path
// that reaches no file yet is known by its spelling, made plain (relative parts and the links
// that exist resolved). It neither opens nor reads the file.
class FileIdentity {
public:
    static FileIdentity of(const std::string& path);

    // The same file: the same inode where both exist, else the same plain spelling.
    bool operator==(const FileIdentity& other) const;

private:
    struct Inode {
        dev_t device;
        ino_t number;
        bool operator==(const Inode&) const = default;
    };

    std::optional<Inode> m_inode; // nothing for a path that reaches no file
    std::string m_spelling;
};

} // namespace horvane
