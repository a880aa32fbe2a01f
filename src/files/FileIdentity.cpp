#include "files/FileIdentity.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace horvane {

FileIdentity FileIdentity::of(const std::string& path) {
    namespace fs = std::filesystem;
    FileIdentity identity;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        identity.m_inode = Inode{info.st_dev, info.st_ino};
    }
    std::error_code error;
    fs::path plain = fs::weakly_canonical(fs::path(path), error);
    if (error) {
        plain = fs::path(path).lexically_normal();
    }
    identity.m_spelling = plain.string();
    return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    if (m_inode && other.m_inode) {
        return *m_inode == *other.m_inode;
    }
    // One there and one not: two spellings of one file would both reach it or neither.
    return !m_inode && !other.m_inode && m_spelling == other.m_spelling;
}

} // namespace horvane
