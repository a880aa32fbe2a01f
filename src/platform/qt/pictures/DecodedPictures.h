#pragma once

#include "platform/qt/pictureworker/PictureWire.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace horvane {

// The pictures decoded and still shown somewhere, by the identity of their file (device, inode,
// size and modification time), so that a file shown by several clocks is decoded once and held in
// memory once. It keeps no picture alive: a picture goes when the last one showing it lets it go.
// It reads no file (the picture worker tells each file's identity) and decodes nothing. Safe to
// use from any thread.
class DecodedPictures {
public:
    struct Decoded {
        std::shared_ptr<const QImage> image;
        QSize ownSize; // the picture's size before it was scaled down
    };

    // A picture of this file with pixels enough for a drawing of `largest` (empty: its own
    // size), if one is still shown.
    std::optional<Decoded> find(const PictureFileIdentity& file, QSize largest) const;
    // Keeps a decoded picture for later finds, in place of any other of the same file.
    void keep(const PictureFileIdentity& file, const Decoded& decoded);

private:
    struct Kept {
        PictureFileIdentity file;
        std::weak_ptr<const QImage> image;
        QSize ownSize;
    };

    mutable std::mutex m_mutex;
    std::vector<Kept> m_kept;
};

} // namespace horvane
