/*
 * Loads the setup dialog's background picture through a PictureLoader and shows its size in the
 * size boxes. load names the file in the picture box at once, clears the picture and starts a load
 * whose callback runs arrived. drop releases the load under way and its path, so loading is false
 * until the next load. arrived drops the load, clears the name when the user's pick was
 * unreadable, then sets the picture and refreshes the sizes.
 */
#include "setup/BackgroundPicture.h"

#include "base/NumberText.h"
#include "setup/SetupControls.h"

#include <algorithm>

namespace horvane {

namespace {

// The size boxes divide by this rather than by 2540/96, so that bitmaps several thousand pixels
// wide show one pixel more than they have; the boxes have always shown that figure.
constexpr double hiMetricPerShownPixel = 26.455555;

} // namespace

std::string shownPixels(double hiMetric) {
    // 2540 hundredths of a millimetre divided by 26.455555 is about 96.01, which rounds to 96.
    return numberText(roundHalfEven(hiMetric / hiMetricPerShownPixel));
}

void showImageSize(SetupControls& setup) {
    const std::shared_ptr<const Picture>& picture = setup.imgBGImage.picture();
    setup.txtImageY.setText(picture ? shownPixels(picture->heightHiMetric) : "0");
    setup.txtImageX.setText(picture ? shownPixels(picture->widthHiMetric) : "0");
}

BackgroundPicture::BackgroundPicture(PictureLoader& loader, SetupControls& setup)
    : m_loader(loader), m_setup(setup) {}

void BackgroundPicture::load(const std::string& path, IfUnreadable ifUnreadable) {
    // A load already under way is released before the new one takes its place.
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
    m_loadingPath = path;
}

Size BackgroundPicture::drawnSize() const {
    const Rect box = m_setup.imgBGImage.place();
    // Each side takes the larger: a picture box 200 wide with a width box of 300 asks for 300.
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
    // Dropping first makes loading false once the picture is in.
    drop();
    if (!picture && ifUnreadable == IfUnreadable::ClearBackground) {
        m_setup.imgBGImage.setTag("");
    }
    m_setup.imgBGImage.setPicture(std::move(picture));
    showImageSize(m_setup);
}

} // namespace horvane
