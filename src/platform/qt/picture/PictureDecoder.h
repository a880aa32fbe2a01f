#pragma once

#include <QImage>

namespace horvane {

// Turns a picture file into the image the clock draws: 32-bit premultiplied pixels at the
// picture's own size. It reads the file through PictureFile, decides the format and checks the
// header through PictureHeader, refuses a picture over the pixel cap before decoding it, then
// decodes rasters with Qt's image readers and metafiles with WmfRenderer or EmfRenderer. It
// keeps no time: it runs in the picture worker, whose caps end it.
class PictureDecoder {
public:
    // A null image for anything that is no picture this program reads.
    static QImage decode(const char* path);
};

} // namespace horvane
