#pragma once

#include <functional>
#include <string>
#include <sys/stat.h>

namespace horvane {

// Reads a whole regular file into memory in one go, and tells what it read to an observer that
// tests may set. It refuses directories, devices, pipes and other special files; it neither
// caches nor keeps the file open.
class WholeFile {
public:
    enum class Status { Read, Missing, Failed };

    // Fills content and info from the regular file at path.
    static Status read(const std::string& path, std::string& content, struct stat& info);

    // Called with the path after every read of a file that was there; tests count reads with
    // it. An empty observer stops the calls.
    static void observeReads(std::function<void(const std::string& path)> observer);
};

} // namespace horvane
