/*
 * Picture loads wait in a queue until the test calls finishPictureLoads. Each load returns a
 * handle, and destroying that handle marks the load dropped, so it is then skipped. The queue and
 * the handle's lambda share one PendingPicture, so the mark is seen wherever the entry is held.
 * Delivered pictures come from pictureOf, which builds them from the pictures table and gives null
 * for a path not in it.
 */
#include "support/FakePictureLoader.h"

#include <stdexcept>

namespace horvane {

namespace {

// Marks its load dropped when the core lets go of it.
class FakePictureLoad : public PictureLoad {
public:
    explicit FakePictureLoad(std::function<void()> drop) : m_drop(std::move(drop)) {}
    // Destroying the handle is the only way a load is marked dropped.
    ~FakePictureLoad() override { m_drop(); }

private:
    std::function<void()> m_drop;
};

} // namespace

std::unique_ptr<PictureLoad> FakePictureLoader::loadPicture(const std::string& path, Size largest,
                                                            PictureLoaded loaded) {
    calls.push_back("load picture " + path);
    // The asked size is recorded before the throwing check, so a load that throws still shows what
    // it asked for.
    pictureAsked[path] = largest;
    if (throwingPictures.count(path) != 0) {
        throw std::runtime_error("cannot read " + path);
    }
    auto pending =
        std::make_shared<PendingPicture>(PendingPicture{path, largest, std::move(loaded)});
    m_pictureLoads.push_back(pending);
    // The lambda holds the shared entry, so the mark still lands after the entry has left the
    // queue.
    return std::make_unique<FakePictureLoad>([pending] { pending->dropped = true; });
}

int FakePictureLoader::finishPictureLoads() {
    int delivered = 0;
    while (!m_pictureLoads.empty()) {
        const std::shared_ptr<PendingPicture> next = m_pictureLoads.front();
        // The entry is removed before its callback runs, so loads the callback starts are appended
        // and delivered in this same loop.
        m_pictureLoads.erase(m_pictureLoads.begin());
        if (next->dropped) {
            continue;
        }
        ++delivered;
        const PictureLoaded loaded = next->loaded; // the callback may drop its own load
        loaded(pictureOf(next->path, next->largest));
    }
    return delivered;
}

int FakePictureLoader::picturesLoading() const {
    int loading = 0;
    for (const auto& pending : m_pictureLoads) {
        loading += pending->dropped ? 0 : 1;
    }
    return loading;
}

std::shared_ptr<const Picture> FakePictureLoader::pictureOf(const std::string& path,
                                                            Size largest) const {
    const auto it = pictures.find(path);
    if (it == pictures.end()) {
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    // The table holds pixels, while the picture carries hi-metric sizes.
    picture->widthHiMetric = hiMetricOfPixels(static_cast<int>(it->second.width));
    picture->heightHiMetric = hiMetricOfPixels(static_cast<int>(it->second.height));
    // A zero width or height means no limit; e.g. a 400 by 300 picture asked at 200 by 200 gets
    // scaledTo 200 by 200, while asked at 0 by 0 it is left unscaled.
    const bool asked = largest.width > 0 && largest.height > 0;
    if (asked && (it->second.width > largest.width || it->second.height > largest.height)) {
        picture->scaledTo = largest;
    }
    return picture;
}

} // namespace horvane
