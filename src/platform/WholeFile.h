#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace horvane {

// Reads a whole regular file in one go, into memory or piece by piece to a reader, and tells
// what it read to an observer that tests may set. It refuses directories, devices, pipes and
// other special files; it neither caches nor keeps the file open.
class WholeFile {
public:
    enum class Status { Read, Missing, Failed };

    // Fills content and info from the regular file at path.
    static Status read(const std::string& path, std::string& content, struct stat& info);

    // Hands the file's bytes to take, in order, a piece at a time, so that a large file never
    // has to be in memory at once.
    static Status readPieces(const std::string& path,
                             const std::function<void(std::string_view piece)>& take);

    // Called with the path after every read of a file that was there; tests count reads with
    // it. An empty observer stops the calls.
    static void observeReads(std::function<void(const std::string& path)> observer);
};

} // namespace horvane
