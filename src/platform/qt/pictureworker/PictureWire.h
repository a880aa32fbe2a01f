#pragma once

#include <cstdint>

namespace horvane {

// What the picture worker writes to its standard output, read by PictureProcess, in the machine's
// own byte order. First the identity of the file it read (PictureFileIdentity), before it decodes
// anything, so that a file whose picture the program already holds costs no decoding. Then this
// header, then width x height pixels of 32-bit premultiplied ARGB, row after row without padding:
// the picture scaled down to the size the worker was asked for, where it is larger. A worker that
// finds no picture writes no header and exits with 1.
struct PictureWire {
    static constexpr std::uint32_t kMagic = 0x48504943; // "HPIC"
    std::uint32_t magic = kMagic;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The picture's own size, before it was scaled down.
    std::uint32_t ownWidth = 0;
    std::uint32_t ownHeight = 0;
};

// One version of one file: the same file (device and inode, however it is named) with the same
// modification time and size holds the same picture.
struct PictureFileIdentity {
    static constexpr std::uint32_t kMagic = 0x48464944; // "HFID"
    std::uint32_t magic = kMagic;
    std::uint32_t reserved = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const PictureFileIdentity&) const = default;
};

} // namespace horvane
