#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace horvane {

// Turns a picture file's bytes into the image the clock draws: 32-bit premultiplied pixels, no
// larger on either side than the size it is drawn at. It decides the format and checks the
// header through PictureHeader, refuses a picture over the pixel cap before decoding it, then
// decodes rasters with Qt's image readers and metafiles with WmfRenderer or EmfRenderer, and
// scales the result down. It reads no file and keeps no time: it runs in the picture worker,
// whose caps end it.
class PictureDecoder {
public:
    struct Decoded {
        QImage image;  // null for anything that is no picture this program reads
        QSize ownSize; // the picture's size before it was scaled down
    };
    // Each side of the image is at most the same side of `largest`, or the picture's own where
    // that is smaller; an empty `largest` keeps the picture's own size.
    static Decoded decode(const QByteArray& bytes, QSize largest);
};

} // namespace horvane
