#pragma once

#include <QIcon>

namespace horvane {

// The program's own icon, for its windows and its about box: the one installed under the
// program's name in the desktop's icon theme (hicolor or a theme that draws its own), or the
// copy built into the program where none is installed, as when it runs from its build folder.
// It sets the icon on no window; the application does that once for all of them.
class ProgramIcon {
public:
    // The name the icon is installed under, which the desktop entry names too.
    static constexpr const char* name = "horvane";

    static QIcon icon();
    // The copy built into the program, in every size it was drawn at.
    static QIcon builtIn();
};

} // namespace horvane
