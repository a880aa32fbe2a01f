#include "clock/ClockPicture.h"

#include "form/Control.h"
#include "form/Form.h"
#include "ports/PictureLoader.h"
#include "ports/WindowSystem.h"

namespace horvane {

ClockPicture::ClockPicture(WindowSystem& windows, PictureLoader& loader, Form& window, Label& text)
    : m_windows(windows), m_loader(loader), m_window(window), m_text(text) {}

ClockPicture::~ClockPicture() = default;

// A clock grown past the size its picture was scaled to shows that one until a sharper one
// arrives.
void ClockPicture::show(const std::string& path, Size drawn, bool seeThrough) {
    m_drawn = drawn;
    m_seeThrough = seeThrough;
    if (path != m_path) {
        m_path = path;
        m_picture.reset();
        m_load.reset();
        if (!path.empty()) {
            load();
        }
    } else if (m_picture && !m_load && m_picture->scaledTo.width > 0) {
        if (drawn.width > m_picture->scaledTo.width || drawn.height > m_picture->scaledTo.height) {
            load();
        }
    }
    paint();
}

void ClockPicture::setSeeThrough(bool seeThrough) {
    m_seeThrough = seeThrough;
    showThroughText();
}

void ClockPicture::load() {
    m_load = m_loader.loadPicture(m_path, m_drawn, [this](std::shared_ptr<const Picture> picture) {
        arrived(std::move(picture));
    });
}

// A sharper picture that cannot be read keeps the one the clock shows.
void ClockPicture::arrived(std::shared_ptr<const Picture> picture) {
    m_load.reset();
    if (picture) {
        m_picture = std::move(picture);
    }
    paint();
}

void ClockPicture::paint() {
    m_windows.clearDrawing(m_window);
    showThroughText();
    if (m_picture) {
        m_windows.paintPicture(m_window, *m_picture);
    }
}

void ClockPicture::showThroughText() {
    m_text.setTransparent(m_picture != nullptr || m_seeThrough);
}

} // namespace horvane
