#include "platform/qt/pictureworker/PictureDecoder.h"

#include "platform/qt/pictureworker/EmfRenderer.h"
#include "platform/qt/pictureworker/PictureHeader.h"
#include "platform/qt/pictureworker/PictureLimits.h"
#include "platform/qt/pictureworker/WmfRenderer.h"

#include <QBuffer>
#include <QImageReader>

#include <span>

namespace horvane {
namespace {

bool fitsPixelCap(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           qint64(size.width()) * size.height() <= pictureLimits::kMaxPixels;
}

QImage readRaster(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The reader's own claim is checked too: it is what it allocates by.
    const QSize claimed = reader.size();
    if (claimed.isValid() && !fitsPixelCap(claimed)) {
        return {};
    }
    QImage image;
    if (!reader.read(&image)) {
        return {};
    }
    return image;
}

QImage decodeBytes(const QByteArray& bytes, const PictureHeader& header) {
    const QSize size(int(header.width), int(header.height));
    switch (header.format) {
    case PictureFormat::Bmp:
        return readRaster(bytes, "bmp");
    case PictureFormat::Gif:
        return readRaster(bytes, "gif");
    case PictureFormat::Jpeg:
        return readRaster(bytes, "jpeg");
    case PictureFormat::Png:
        return readRaster(bytes, "png");
    case PictureFormat::Ico:
        return readRaster(bytes, "ico");
    case PictureFormat::Cur:
        // Qt's icon reader takes cursors too; their hotspot is not needed to draw them.
        return readRaster(bytes, "cur");
    case PictureFormat::Wmf:
        return WmfRenderer::render(bytes.left(qsizetype(header.length)), size);
    case PictureFormat::Emf:
        return EmfRenderer::render(bytes.left(qsizetype(header.length)), size);
    case PictureFormat::Unknown:
        break;
    }
    return {};
}

} // namespace

PictureDecoder::Decoded PictureDecoder::decode(const QByteArray& bytes, QSize largest) {
    const std::optional<PictureHeader> header = PictureHeader::read(
        std::span(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size())));
    if (!header || !header->fits(pictureLimits::kMaxPixels)) {
        return {};
    }
    const bool metafile =
        header->format == PictureFormat::Wmf || header->format == PictureFormat::Emf;
    if (metafile && bytes.size() > pictureLimits::kMaxMetafileBytes) {
        return {};
    }
    // Qt's readers refuse by themselves what would pass its allocation limit; at the pixel cap
    // a 32-bit image must still fit.
    QImageReader::setAllocationLimit(int(pictureLimits::kMaxPixels * 4 / (1024 * 1024)));
    Decoded decoded;
    QImage& image = decoded.image;
    image = decodeBytes(bytes, *header);
    if (image.isNull() || !fitsPixelCap(image.size())) {
        return {};
    }
    decoded.ownSize = image.size();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // The clock stretches the picture over its window: pixels beyond the window's on either side
    // would only cost the program memory, and the pipe time.
    const QSize fitted = decoded.ownSize.boundedTo(largest);
    if (!largest.isEmpty() && fitted != decoded.ownSize) {
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    }
    return decoded;
}

} // namespace horvane
