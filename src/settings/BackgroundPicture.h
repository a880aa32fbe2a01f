#pragma once

#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace horvane {

class SetupControls;

// The load of the setup dialog's background picture: the picture box names its file at once,
// and its picture and the size boxes follow when the loader delivers, which never makes the
// dialog or the clock wait. One load at a time: starting another, or dropping it (Clear
// Background), drops the one under way. It neither opens the file dialog nor draws on the
// clock; the clock hears of each picture that arrives through onArrived.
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

    std::function<void()> onArrived;

private:
    void arrived(std::shared_ptr<const Picture> picture, IfUnreadable ifUnreadable);

    PictureLoader& m_loader;
    SetupControls& m_setup;
    std::unique_ptr<PictureLoad> m_load;
    std::string m_loadingPath;
};

} // namespace horvane
