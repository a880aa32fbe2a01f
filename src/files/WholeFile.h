#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace horvane {

// Reads a whole regular file in one go, into memory or piece by piece to a reader, and tells
// what it read to an observer that tests may set. It refuses directories, devices, pipes and
// other special files, the files the kernel makes up (/proc, /sys) and files over maxSize; it
// neither caches nor keeps the file open.
class WholeFile {
public:
    enum class Status { Read, Missing, Failed };

    // The files read whole are the program's own profile files: a settings file is under 2 KB
    // and a bootstrap file listing the most clocks under 100 KB. A file past this is not one of
    // them, and refusing it keeps a read to a few milliseconds of the clock's second.
    static constexpr std::uint64_t maxSize = 1 << 20;

    // Fills content and info from the regular file at path. Failed for a file refused as above,
    // which is neither read nor, by its callers, written.
    static Status read(const std::string& path, std::string& content, struct stat& info);

    // Hands the file's bytes to take, in order, a piece at a time, so that a large file never
    // has to be in memory at once.
    static Status readPieces(const std::string& path,
                             const std::function<void(std::string_view piece)>& take);

    // Why a file was refused, looked at again once a read has failed, for a message that names
    // the real reason: the user may not read it (or a folder on its way), it is no regular file
    // (a folder, a device, a pipe, a file the kernel makes up), or it is larger than maxSize.
    enum class Refusal { Unreadable, NotAFile, TooLarge };
    static Refusal refusalOf(const std::string& path);

    // Called with the path after every read of a file that was there; tests count reads with
    // it. An empty observer stops the calls.
    static void observeReads(std::function<void(const std::string& path)> observer);
};

} // namespace horvane
