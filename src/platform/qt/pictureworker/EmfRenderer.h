#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace horvane {

// Draws an enhanced metafile at its own size at 96 dots per inch: libemf2svg converts it to
// SVG, which Qt SVG renders, transparent where the metafile draws nothing. It trusts the header
// checks made before it (PictureHeader) and sets no limits of its own: it runs in the picture
// worker, whose caps end a conversion or rendering that goes on too long.
class EmfRenderer {
public:
    // bytes end with the metafile's end record; size is the picture's size in pixels.
    static QImage render(const QByteArray& bytes, QSize size);
};

} // namespace horvane
