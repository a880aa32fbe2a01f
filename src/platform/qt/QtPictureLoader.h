#pragma once

#include "platform/Platform.h"

#include <QImage>

#include <memory>
#include <string>

namespace horvane {

// Loads the picture files the program shows: BMP (also named .dib), GIF, JPEG, PNG, ICO and CUR
// through Qt's image readers, placeable Windows metafiles (WMF) through libwmf and enhanced
// metafiles (EMF) through libemf2svg. The format is decided by the file's bytes, never by its
// name. Each picture is decoded once into a QImage held by Picture::data; a metafile is drawn
// at its own size at 96 dots per inch and stays transparent where it draws nothing. The
// metafile converters run in a child process, so a file that crashes one of them is only an
// unreadable picture.
//
// The size is reported the way the clock's core measures pictures, in whole HiMetric (0.01 mm).
class QtPictureLoader : public PictureLoader {
public:
    // Null for an empty path, a missing file, a directory, a file of another format, a damaged
    // file or one whose decoded image would pass QImageReader's allocation limit.
    std::shared_ptr<const Picture> loadPicture(const std::string& path) override;

    // The decoded image of a picture this loader made; null for any other picture.
    static const QImage* imageOf(const Picture& picture);
};

} // namespace horvane
