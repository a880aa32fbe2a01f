#include "platform/qt/pictureworker/WmfRenderer.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace horvane {
namespace {

constexpr qsizetype kPlaceableHeaderBytes = 22;
constexpr qsizetype kWmfHeaderBytes = 18;

quint16 u16At(const QByteArray& bytes, qsizetype offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32At(const QByteArray& bytes, qsizetype offset) {
    return quint32(u16At(bytes, offset)) | (quint32(u16At(bytes, offset + 2)) << 16);
}

qint16 i16At(const QByteArray& bytes, qsizetype offset) {
    return qint16(u16At(bytes, offset));
}

void appendU16(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

void appendU32(QByteArray& bytes, quint32 value) {
    appendU16(bytes, int(value & 0xFFFF));
    appendU16(bytes, int(value >> 16));
}

void putU16(QByteArray& bytes, qsizetype offset, int value) {
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char((value >> 8) & 0xFF);
}

void putU32(QByteArray& bytes, qsizetype offset, quint32 value) {
    putU16(bytes, offset, int(value & 0xFFFF));
    putU16(bytes, offset + 2, int(value >> 16));
}

// The same metafile, first painting its whole frame black. Its own drawing then lands on black
// where the plain file lands on libwmf's white page; see render. The black brush lives between
// a save and a restore of the drawing state and is deleted before the file's own records run,
// so the file finds the state and the object table as it expects them.
QByteArray onBlack(const QByteArray& bytes, int widthUnits, int heightUnits, int unitsPerInch) {
    const int margin = std::max(1, unitsPerInch / 48); // two pixels at 96 dots per inch
    const auto clamp = [](int value) { return std::clamp(value, -32768, 32767); };
    QByteArray prefix;
    appendU32(prefix, 3); // SAVEDC
    appendU16(prefix, 0x001E);
    appendU32(prefix, 7); // CREATEBRUSHINDIRECT: solid black
    appendU16(prefix, 0x02FC);
    appendU16(prefix, 0);
    appendU32(prefix, 0);
    appendU16(prefix, 0);
    appendU32(prefix, 4); // SELECTOBJECT 0
    appendU16(prefix, 0x012D);
    appendU16(prefix, 0);
    appendU32(prefix, 7); // RECTANGLE bottom, right, top, left
    appendU16(prefix, 0x041B);
    appendU16(prefix, clamp(heightUnits + margin));
    appendU16(prefix, clamp(widthUnits + margin));
    appendU16(prefix, -margin);
    appendU16(prefix, -margin);
    appendU32(prefix, 4); // RESTOREDC -1
    appendU16(prefix, 0x0127);
    appendU16(prefix, -1);
    appendU32(prefix, 4); // DELETEOBJECT 0
    appendU16(prefix, 0x01F0);
    appendU16(prefix, 0);

    constexpr qsizetype header = kPlaceableHeaderBytes;
    QByteArray result = bytes;
    result.insert(header + kWmfHeaderBytes, prefix);
    putU32(result, header + 6, u32At(bytes, header + 6) + quint32(prefix.size() / 2));
    putU16(result, header + 10, std::max<int>(1, u16At(bytes, header + 10)));
    putU32(result, header + 12, std::max<quint32>(7, u32At(bytes, header + 12)));
    return result;
}

// Destroys libwmf's handle, and with it every block libwmf allocated for it.
struct WmfApiCloser {
    void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

int appendPng(void* context, char* buffer, int length) {
    if (length > 0) {
        static_cast<QByteArray*>(context)->append(buffer, length);
    }
    return length;
}

// Plays a placeable metafile through libwmf's raster device onto its white page, at size
// pixels for a frame of frameWidth x frameHeight points (libwmf's device unit). The device
// hands its picture over as PNG through a sink.
QImage play(QByteArray bytes, QSize size, float frameWidth, float frameHeight) {
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* created = nullptr;
    if (wmf_api_create(&created, flags, &options) != wmf_E_None || created == nullptr) {
        return {}; // libwmf has already released what it allocated
    }
    const std::unique_ptr<wmfAPI, WmfApiCloser> api(created);
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(bytes.data()),
                     long(bytes.size())) != wmf_E_None) {
        return {};
    }
    wmfD_Rect bbox{};
    if (wmf_scan(api.get(), 0, &bbox) != wmf_E_None) {
        return {};
    }
    QByteArray png;
    wmf_gd_t* device = WMF_GD_GetData(api.get());
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = appendPng;
    device->width = unsigned(size.width());
    device->height = unsigned(size.height());
    // The frame, not the drawing's own extent, is what fills the picture: the window origin
    // sits at the top left and a unit measures 72 / unitsPerInch points.
    device->bbox.TL = {0, 0};
    device->bbox.BR = {frameWidth, frameHeight};
    if (wmf_play(api.get(), 0, &bbox) != wmf_E_None) {
        return {};
    }
    QImage image;
    if (!image.loadFromData(png, "PNG") || image.size() != size) {
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// libwmf paints on an opaque white page, where the system leaves what the metafile does not
// draw untouched. Playing the file twice, once as it is and once over black, recovers that:
// a pixel the metafile covered is the same both times, and a background pixel is white in one
// and black in the other. Where the two differ, the difference is the transparency and the
// black play is the colour already multiplied by its opacity.
QImage WmfRenderer::render(const QByteArray& bytes, QSize size) {
    const int widthUnits = std::abs(i16At(bytes, 10) - i16At(bytes, 6));
    const int heightUnits = std::abs(i16At(bytes, 12) - i16At(bytes, 8));
    const int unitsPerInch = u16At(bytes, 14);
    const float frameWidth = float(widthUnits * 72.0 / unitsPerInch);
    const float frameHeight = float(heightUnits * 72.0 / unitsPerInch);
    const QImage overWhite = play(bytes, size, frameWidth, frameHeight);
    if (overWhite.isNull()) {
        return {};
    }
    const QImage overBlack =
        play(onBlack(bytes, widthUnits, heightUnits, unitsPerInch), size, frameWidth, frameHeight);
    if (overBlack.isNull()) {
        return {};
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    for (int y = 0; y < size.height(); ++y) {
        const auto* white = reinterpret_cast<const QRgb*>(overWhite.constScanLine(y));
        const auto* black = reinterpret_cast<const QRgb*>(overBlack.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QRgb w = white[x];
            const QRgb b = black[x];
            const int difference =
                std::max({qRed(w) - qRed(b), qGreen(w) - qGreen(b), qBlue(w) - qBlue(b), 0});
            const int alpha = 255 - difference;
            out[x] = qRgba(std::min(qRed(b), alpha), std::min(qGreen(b), alpha),
                           std::min(qBlue(b), alpha), alpha);
        }
    }
    return image;
}

} // namespace horvane
