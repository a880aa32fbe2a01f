#pragma once

#include <QIcon>
#include <QImage>

namespace horvane {

// The program's own icon, for its windows and its about box: the copy built into the program,
// the same pictures that are installed in the desktop's icon theme. They are read through Qt's
// own PNG reader alone, never through the image format plugins, which would map every decoder
// Qt has (TIFF, WebP, SVG...) into the clock's process for the sake of a few small pictures; a
// theme's own drawing of the icon would need them, so the installed copy is left to the desktop,
// which finds it by the desktop entry's name. It sets the icon on no window; the application
// does that once for all of them.
class ProgramIcon {
public:
    // The name the icon is installed under, which the desktop entry names too.
    static constexpr const char* name = "horvane";

    // The sizes a window's icon carries: what window lists, task switchers and title bars draw.
    // The larger drawings stay out, since the window manager is sent every size of the icon
    // (256 pixels alone are a quarter of a megabyte) as the window maps.
    static QIcon icon();
    // The copy built into the program, in every size it was drawn at.
    static QIcon builtIn();
    // One picture of the built-in copy, as drawn at `size` pixels; null for a size not drawn.
    static QImage drawnAt(int size);
};

} // namespace horvane
