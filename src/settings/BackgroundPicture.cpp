/*
 * Starts the background picture's load through the loader and fills the setup dialog's picture box
 * and size boxes when it ends. load drops any load under way, names the path in the box at once
 * and clears its picture. The loader's callback comes back to arrived, which ends the load and
 * shows the picture, or none. m_load and m_loadingPath together mark the load under way.
 */
#include "settings/BackgroundPicture.h"

#include "platform/NumberText.h"
#include "settings/SettingsFile.h"
#include "settings/SetupControls.h"

#include <algorithm>

namespace horvane {

BackgroundPicture::BackgroundPicture(PictureLoader& loader, SetupControls& setup)
    : m_loader(loader), m_setup(setup) {}

void BackgroundPicture::load(const std::string& path, IfUnreadable ifUnreadable) {
    drop();
    m_setup.imgBGImage.setTag(path);
    m_setup.imgBGImage.setPicture(nullptr);
    showImageSize(m_setup);
    if (path.empty()) {
        return;
    }
    m_load = m_loader.loadPicture(path, drawnSize(),
                                  [this, ifUnreadable](std::shared_ptr<const Picture> p) {
                                      arrived(std::move(p), ifUnreadable);
                                  });
    // The path is recorded once the load has started, so loading(path) holds from here until
    // arrived or drop.
    m_loadingPath = path;
}

Size BackgroundPicture::drawnSize() const {
    const Rect box = m_setup.imgBGImage.place();
    // Each side is the larger of the box's side and the number the size box starts with, taken
    // apart: a 100 by 50 box with a width of 300 and a height of 20 gives 300 by 50.
    return {std::max(box.width, leadingNumber(m_setup.txtClkWidth.text())),
            std::max(box.height, leadingNumber(m_setup.txtClkHeight.text()))};
}

void BackgroundPicture::drop() {
    m_load.reset();
    m_loadingPath.clear();
}

bool BackgroundPicture::loading(const std::string& path) const {
    return m_load != nullptr && m_loadingPath == path;
}

void BackgroundPicture::arrived(std::shared_ptr<const Picture> picture, IfUnreadable ifUnreadable) {
    drop();
    // A null picture clears the box's name only for a file the user picked; a path from the
    // settings file stays named.
    if (!picture && ifUnreadable == IfUnreadable::ClearBackground) {
        m_setup.imgBGImage.setTag("");
    }
    m_setup.imgBGImage.setPicture(std::move(picture));
    showImageSize(m_setup);
}

} // namespace horvane
