#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace horvane {

// Whole files for tests, byte for byte, with no line-end translation either way. A write
// replaces the file, and one that cannot be made throws, failing the test at once: a check
// against a file never written would pass or fail for the wrong reason. Reading a file that is
// not there gives no bytes. It names no file and cleans none up; TempFolder does that.
inline void writeTestFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw std::runtime_error("the test could not write " + path.string());
    }
}

inline std::string readTestFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace horvane
