#pragma once

#include <string>
#include <string_view>

namespace horvane {

// What this program last wrote into each file, so that a change seen on a watched file can be
// told apart from the program's own write: a file that holds exactly what the program last put
// in it changed by the program's hand. It keeps a digest per file, not the content, and does
// not watch anything itself.
class OwnWrites {
public:
    static void record(const std::string& path, std::string_view content);
    // The file at path holds what this program last wrote there.
    static bool holdsOwnWrite(const std::string& path, std::string_view content);
};

} // namespace horvane
