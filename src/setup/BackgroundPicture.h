#pragma once

#include "ports/PictureLoader.h"

#include <memory>
#include <string>

namespace horvane {

class SetupControls;

// The load of the setup dialog's background picture: the picture box names its file at once,
// and its picture and the size boxes follow when the loader delivers, which never makes the
// dialog wait. One load at a time: starting another, or dropping it (Clear Background), drops the
// one under way. It asks for the picture at the size it is drawn at (the clock's, as the size
// boxes give it, or the dialog's picture box), no larger. It neither opens the file dialog nor
// draws on the clock, which loads the picture its settings name itself.
class BackgroundPicture {
public:
    // What a file that is no picture does to the box: a picture named by the settings file
    // keeps its name, one the user picked clears the background.
    enum class IfUnreadable { KeepPath, ClearBackground };

    BackgroundPicture(PictureLoader& loader, SetupControls& setup);

    // The box names path and shows no picture ("0" in the size boxes) until it arrives. An
    // empty path loads nothing.
    void load(const std::string& path, IfUnreadable ifUnreadable);
    void drop();
    // True while a load of path is under way.
    bool loading(const std::string& path) const;

private:
    void arrived(std::shared_ptr<const Picture> picture, IfUnreadable ifUnreadable);
    // The largest the picture is drawn at: the clock as its size boxes give it, or the dialog's
    // picture box, whichever is larger on each side.
    Size drawnSize() const;

    PictureLoader& m_loader;
    SetupControls& m_setup;
    std::unique_ptr<PictureLoad> m_load;
    std::string m_loadingPath;
};

// The text a size box shows for a picture size in hundredths of a millimetre.
std::string shownPixels(double hiMetric);

// Fills txtImageY, then txtImageX, from the picture of imgBGImage ("0" without one).
void showImageSize(SetupControls& setup);

} // namespace horvane
