/*
 * Caches decoded pictures by file identity under one mutex, holding each only through a weak
 * pointer. keep replaces any entry of the same file and prunes expired ones; find returns a live
 * image whose pixels cover the requested drawing size.
 */
#include "platform/qt/pictures/DecodedPictures.h"

#include <algorithm>

namespace horvane {
namespace {

// Each side holds enough pixels when it is the picture's own, or at least as many as the drawing
// has.
bool covers(const QImage& image, QSize ownSize, QSize largest) {
    const bool wideEnough = image.width() >= ownSize.width() || image.width() >= largest.width();
    const bool tallEnough =
        image.height() >= ownSize.height() || image.height() >= largest.height();
    // An empty largest accepts only the picture's own size; otherwise, for own 800x600, image
    // 400x300 and largest 400x200, both sides suffice.
    return largest.isEmpty() ? image.size() == ownSize : wideEnough && tallEnough;
}

} // namespace

std::optional<DecodedPictures::Decoded> DecodedPictures::find(const PictureFileIdentity& file,
                                                              QSize largest) const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const Kept& kept : m_kept) {
        if (!(kept.file == file)) {
            continue;
        }
        // Expired entries are skipped here and erased only by keep.
        std::shared_ptr<const QImage> image = kept.image.lock();
        if (image && covers(*image, kept.ownSize, largest)) {
            return Decoded{std::move(image), kept.ownSize};
        }
    }
    return std::nullopt;
}

void DecodedPictures::keep(const PictureFileIdentity& file, const Decoded& decoded) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_kept,
                  [&file](const Kept& kept) { return kept.file == file || kept.image.expired(); });
    m_kept.push_back({file, decoded.image, decoded.ownSize});
}

} // namespace horvane
