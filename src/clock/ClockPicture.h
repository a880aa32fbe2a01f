#pragma once

#include "base/Types.h"

#include <memory>
#include <string>

namespace horvane {

class Form;
class Label;
class PictureLoad;
class PictureLoader;
class WindowSystem;

// The picture drawn behind a clock's text: loaded at the size it is drawn at, painted on the
// window when it arrives, and loaded again, sharper, for a clock grown past the size it was
// scaled to. Until it is there (or when the file is no picture) the clock shows as it does
// without one. The text's background lets the picture, or a see-through window, show through.
// It does not decide which file a clock shows: the window tells it.
class ClockPicture {
public:
    ClockPicture(WindowSystem& windows, PictureLoader& loader, Form& window, Label& text);
    ~ClockPicture();
    ClockPicture(const ClockPicture&) = delete;
    ClockPicture& operator=(const ClockPicture&) = delete;

    // Shows the picture at path (none when empty) drawn at a size, over a window see-through or
    // not: the file loaded when it is another, loaded again when the size outgrew the picture.
    void show(const std::string& path, Size drawn, bool seeThrough);
    // Whether the window is see-through, which the text's background follows as it does the
    // picture.
    void setSeeThrough(bool seeThrough);
    // The picture shown; null while none is there.
    const std::shared_ptr<const Picture>& picture() const { return m_picture; }

private:
    void load();
    void arrived(std::shared_ptr<const Picture> picture);
    void paint();
    void showThroughText();

    WindowSystem& m_windows;
    PictureLoader& m_loader;
    Form& m_window;
    Label& m_text;
    // The picture file shown (empty for none) and the size it is drawn at, the picture once it
    // has arrived, and the load under way: the first, or a sharper one for a clock grown past the
    // one it has.
    std::string m_path;
    Size m_drawn;
    bool m_seeThrough = false;
    std::shared_ptr<const Picture> m_picture;
    std::unique_ptr<PictureLoad> m_load;
};

} // namespace horvane
