#pragma once

namespace horvane {

// The program's version as the build names it ("1.00"): the project's version in
// CMakeLists.txt, written nowhere else. It lives at the bottom of the folders so that every
// place that shows it may read it: the about box and the setup dialog's title (as "v1.00",
// through ProgramState) and the command line's --version. How each shows it is theirs.
const char* programVersion();

} // namespace horvane
