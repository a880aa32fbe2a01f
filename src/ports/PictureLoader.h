#pragma once

#include "base/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace horvane {

// A picture load under way. Destroying it drops the load: its callback is never called, and
// whatever it still costs ends soon after.
class PictureLoad {
public:
    virtual ~PictureLoad() = default;
};

// Receives a loaded picture, or null when the file is missing, no picture this program can
// read, or one the loader's caps cut off.
using PictureLoaded = std::function<void(std::shared_ptr<const Picture>)>;

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Starts loading the picture at path and returns at once; loaded runs later on the
    // user-interface thread, never inside this call, and only while the returned load lives.
    // The file is read and decoded elsewhere, so the caller never waits for it. `largest` is the
    // largest size in pixels the picture is drawn at: the loader may scale it down to that, and
    // says so in Picture::scaledTo. Several loads of one file may share one picture.
    virtual std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                                     PictureLoaded loaded) = 0;
};

} // namespace horvane
