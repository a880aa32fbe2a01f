#pragma once

#include "platform/qt/pictureworker/PictureWire.h"

#include <QByteArray>

#include <optional>

namespace horvane {

// Reads a picture file whole, but only a file that is what it claims to be: a regular file on
// a real file system, no bigger than the loader's file cap. Devices, FIFOs, sockets and
// directories are refused before a byte is read, and so is every file of the kernel's pseudo
// file systems (procfs, sysfs and the like), whose sizes say nothing of what reading yields.
// It does not look at the bytes it reads.
class PictureFile {
public:
    static std::optional<PictureFile> read(const char* path);

    QByteArray bytes;
    // The file as it was opened, before its bytes were read.
    PictureFileIdentity identity;
};

} // namespace horvane
