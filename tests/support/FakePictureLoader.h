#pragma once

#include "ports/PictureLoader.h"
#include "support/FakeRecord.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace horvane {

// Pictures without files: files named in `pictures` load with that size in pixels, delivered
// only when the test calls finishPictureLoads; a dropped load is never delivered.
class FakePictureLoader : public virtual PictureLoader, public virtual FakeRecord {
public:
    std::unique_ptr<PictureLoad> loadPicture(const std::string& path, Size largest,
                                             PictureLoaded loaded) override;
    // Test side: delivers every load under way, in the order they were started, including
    // loads that the deliveries start; returns how many were delivered.
    int finishPictureLoads();
    // Loads started and neither delivered nor dropped.
    int picturesLoading() const;
    // The picture a file of `pictures` loads as (null for any other file), without a load; scaled
    // down to `largest` where it is larger, as the real loader does.
    std::shared_ptr<const Picture> pictureOf(const std::string& path, Size largest = {}) const;

    std::map<std::string, Size> pictures;     // path -> size in pixels
    std::map<std::string, Size> pictureAsked; // path -> the size its last load asked for
    std::set<std::string> throwingPictures;   // starting to load these throws

private:
    struct PendingPicture {
        std::string path;
        Size largest;
        PictureLoaded loaded;
        bool dropped = false;
    };
    std::vector<std::shared_ptr<PendingPicture>> m_pictureLoads;
};

} // namespace horvane
