#pragma once

#include <string>

namespace horvane {

// The writes this program made, so that a change seen on a watched file can be told apart from
// the program's own write: the file is the very one the write left (the same device and inode)
// and nobody has touched it since (the same size, and the same times of change, which every
// write, rename or restore of a backup moves on and which no program can set back). A file put
// back to what the program wrote, by copying, a version control checkout or an editor's undo, is
// another's change though it holds the same bytes. It keeps one record per file, reads no
// content, and does not watch anything itself.
class OwnWrites {
public:
    // The program has just written the file at path (a link is followed to the file it names).
    static void record(const std::string& path);
    // The file at path is still as the program's last write left it.
    static bool holdsOwnWrite(const std::string& path);
};

} // namespace horvane
