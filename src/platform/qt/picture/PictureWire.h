#pragma once

#include <cstdint>

namespace horvane {

// What the picture worker writes to its standard output, read by PictureProcess: this header in
// the machine's own byte order, then width x height pixels of 32-bit premultiplied ARGB, row
// after row without padding. A worker that finds no picture writes nothing and exits with 1.
struct PictureWire {
    static constexpr std::uint32_t kMagic = 0x48504943; // "HPIC"
    std::uint32_t magic = kMagic;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

} // namespace horvane
