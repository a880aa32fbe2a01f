#include "platform/qt/QtPictureLoader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace horvane {
namespace {

constexpr double kHiMetricPerInch = 2540.0;
constexpr double kPixelsPerInch = 96.0;

// A metafile is a list of drawing records, rarely more than a few megabytes; a bigger one is
// refused before a converter sees it.
constexpr qint64 kMaxMetafileBytes = 64LL * 1024 * 1024;

// Used when the application switched QImageReader's own limit off.
constexpr int kFallbackAllocationLimitMegabytes = 256;

// Marks Picture::data as an image of this loader: std::get_deleter finds it by type, so
// imageOf can refuse data that another loader stored.
struct ImageDeleter {
    void operator()(const QImage* image) const { delete image; }
};

enum class Format { Unknown, Bmp, Gif, Jpeg, Png, Ico, Cur, Wmf, Emf };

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

qint32 i32At(const QByteArray& bytes, qsizetype offset) {
    return qint32(u32At(bytes, offset));
}

// The decoded image is drawn as 32-bit pixels; that is what must stay under QImageReader's
// allocation limit, whatever the depth of the file.
bool fitsAllocationLimit(QSize size) {
    const int limit = QImageReader::allocationLimit();
    const qint64 limitBytes =
        qint64(limit > 0 ? limit : kFallbackAllocationLimitMegabytes) * 1024 * 1024;
    return size.width() > 0 && size.height() > 0 &&
           qint64(size.width()) * size.height() * 4 <= limitBytes;
}

// The placeable header some programs put before a Windows metafile: a key, the picture's
// bounding box in logical units and the number of those units per inch.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableHeaderBytes = 22;
constexpr qsizetype kWmfHeaderBytes = 18;

bool isWmfHeaderAt(const QByteArray& bytes, qsizetype offset) {
    if (bytes.size() < offset + kWmfHeaderBytes) {
        return false;
    }
    const quint16 type = u16At(bytes, offset);            // 1 in memory, 2 on disk
    const quint16 headerWords = u16At(bytes, offset + 2); // always 9
    const quint16 version = u16At(bytes, offset + 4);
    return (type == 1 || type == 2) && headerWords == kWmfHeaderBytes / 2 &&
           (version == 0x0100 || version == 0x0300);
}

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"
constexpr qsizetype kEmfHeaderBytes = 88;

bool isEmf(const QByteArray& bytes) {
    return bytes.size() >= kEmfHeaderBytes && u32At(bytes, 0) == kEmrHeader &&
           u32At(bytes, 40) == kEmfSignature;
}

// The format is read from the first bytes: a .dib file is a BMP, and a name proves nothing.
Format formatOf(const QByteArray& bytes) {
    if (bytes.startsWith("BM")) {
        return Format::Bmp;
    }
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        return Format::Gif;
    }
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        return Format::Jpeg;
    }
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
        return Format::Png;
    }
    if (isEmf(bytes)) {
        return Format::Emf;
    }
    // A Windows metafile file is read only with its placeable header: without one it does not
    // say how large it is, and the system's picture loader refuses it too.
    if (bytes.size() >= 4 && u32At(bytes, 0) == kPlaceableKey) {
        return Format::Wmf;
    }
    // Icon and cursor files share one layout: zero, the type (1 icon, 2 cursor), the count.
    if (bytes.size() >= 6 && u16At(bytes, 0) == 0 && u16At(bytes, 4) > 0) {
        switch (u16At(bytes, 2)) {
        case 1:
            return Format::Ico;
        case 2:
            return Format::Cur;
        default:
            break;
        }
    }
    return Format::Unknown;
}

QImage readRaster(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The header's size is checked before a pixel is decoded, so a small file that claims to
    // be enormous costs nothing.
    const QSize claimed = reader.size();
    if (claimed.isValid() && !fitsAllocationLimit(claimed)) {
        return {};
    }
    QImage image;
    if (!reader.read(&image) || !fitsAllocationLimit(image.size())) {
        return {};
    }
    return image;
}

// Qt's BMP reader fills what a short file lacks and still succeeds; a file shorter than its own
// header says is damaged and is refused.
bool isCompleteBmp(const QByteArray& bytes) {
    constexpr qsizetype kFileHeaderBytes = 14;
    if (bytes.size() < kFileHeaderBytes + 12) {
        return false;
    }
    const quint32 pixelsAt = u32At(bytes, 10);
    const quint32 infoBytes = u32At(bytes, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    qint64 imageBytes = 0;
    if (infoBytes == 12) { // the old OS/2 header
        width = u16At(bytes, 18);
        height = u16At(bytes, 20);
        bits = u16At(bytes, 24);
    } else if (infoBytes >= 40 && bytes.size() >= kFileHeaderBytes + 40) {
        width = i32At(bytes, 18);
        height = std::abs(qint64(i32At(bytes, 22)));
        bits = u16At(bytes, 28);
        compression = u32At(bytes, 30);
        imageBytes = u32At(bytes, 34);
    } else {
        return false;
    }
    constexpr qint64 kLargestSide = 1 << 20; // past this the allocation limit refuses anyway
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        return true;
    }
    constexpr quint32 kRgb = 0;
    constexpr quint32 kBitFields = 3;
    constexpr quint32 kAlphaBitFields = 6;
    const bool uncompressed =
        compression == kRgb || compression == kBitFields || compression == kAlphaBitFields;
    // Uncompressed rows are padded to four bytes; compressed data has only its stated length.
    const qint64 needed = uncompressed ? (width * bits + 31) / 32 * 4 * height : imageBytes;
    return qint64(pixelsAt) + needed <= bytes.size();
}

// libwmf and libemf2svg trust much of what a file says, and a damaged file can still crash
// them after every check made here. So each conversion runs in a child process that writes its
// result to a pipe: a crash, a failure or a conversion that overruns kConversionTime only
// makes the picture unreadable. The child calls nothing of Qt's, only the converter, and leaves
// through _exit so that none of the parent's exit handlers run twice.
constexpr std::chrono::milliseconds kConversionTime{10000};

bool writeAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        length -= size_t(written);
    }
    return true;
}

std::optional<QByteArray> runIsolated(const std::function<bool(int fd)>& work, qint64 maxBytes) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        // A crash is an expected way for the child to fail; it ends quietly, without a core
        // dump or a sanitizer's report.
        struct sigaction quiet {};
        quiet.sa_handler = [](int) { ::_exit(2); };
        for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            ::sigaction(signal, &quiet, nullptr);
        }
        bool done = false;
        try {
            done = work(fds[1]);
        } catch (...) {
        }
        ::_exit(done ? 0 : 1);
    }
    ::close(fds[1]);

    QByteArray output;
    bool complete = false;
    const auto deadline = std::chrono::steady_clock::now() + kConversionTime;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char chunk[65536];
        const ssize_t got = ::read(fds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            complete = got == 0;
            break;
        }
        if (output.size() + got > maxBytes) {
            break;
        }
        output.append(chunk, got);
    }
    ::close(fds[0]);
    if (!complete) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

QImage renderSvg(const QByteArray& svg, QSize size) {
    if (!fitsAllocationLimit(size)) {
        return {};
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

// Walks the records of the Windows metafile after the placeable header and returns the length
// of the file up to and including its end record. libwmf trusts record sizes, so a record that
// runs past the file, or a file without an end record, is refused here.
std::optional<qsizetype> wmfLength(const QByteArray& bytes) {
    constexpr quint16 kMetaEof = 0x0000;
    qsizetype offset = kPlaceableHeaderBytes + kWmfHeaderBytes;
    while (offset + 6 <= bytes.size()) {
        const qint64 recordBytes = qint64(u32At(bytes, offset)) * 2;
        const quint16 function = u16At(bytes, offset + 4);
        if (recordBytes < 6 || recordBytes > bytes.size() - offset) {
            return std::nullopt;
        }
        offset += qsizetype(recordBytes);
        if (function == kMetaEof) {
            return offset;
        }
    }
    return std::nullopt;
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
// where the plain file lands on libwmf's white page; see renderWmf. The black brush lives
// between a save and a restore of the drawing state and is deleted before the file's own
// records run, so the file finds the state and the object table as it expects them.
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

int writePng(void* context, char* buffer, int length) {
    if (length <= 0) {
        return length;
    }
    return writeAll(*static_cast<const int*>(context), buffer, size_t(length)) ? length : 0;
}

// Plays a placeable metafile through libwmf's raster device onto its white page, at size
// pixels for a frame of frameWidth x frameHeight points (libwmf's device unit), in a child
// process. The device hands its picture over as PNG through a sink, straight into the pipe.
QImage playWmf(QByteArray bytes, QSize size, float frameWidth, float frameHeight) {
    const auto play = [&](int fd) {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        wmfAPI* created = nullptr;
        if (wmf_api_create(&created, flags, &options) != wmf_E_None || created == nullptr) {
            return false; // libwmf has already released what it allocated
        }
        const std::unique_ptr<wmfAPI, WmfApiCloser> api(created);
        if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char*>(bytes.data()),
                         long(bytes.size())) != wmf_E_None) {
            return false;
        }
        wmfD_Rect bbox{};
        if (wmf_scan(api.get(), 0, &bbox) != wmf_E_None) {
            return false;
        }
        int sinkFd = fd;
        wmf_gd_t* device = WMF_GD_GetData(api.get());
        device->type = wmf_gd_png;
        device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
        device->sink.context = &sinkFd;
        device->sink.function = writePng;
        device->width = unsigned(size.width());
        device->height = unsigned(size.height());
        // The frame, not the drawing's own extent, is what fills the picture: the window
        // origin sits at the top left and a unit measures 72 / unitsPerInch points.
        device->bbox.TL = {0, 0};
        device->bbox.BR = {frameWidth, frameHeight};
        return wmf_play(api.get(), 0, &bbox) == wmf_E_None;
    };
    // A PNG of the picture is never much bigger than its raw pixels.
    const qint64 maxBytes = qint64(size.width()) * size.height() * 4 + 1024 * 1024;
    const std::optional<QByteArray> png = runIsolated(play, maxBytes);
    QImage image;
    if (!png || !image.loadFromData(*png, "PNG") || image.size() != size) {
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// libwmf paints on an opaque white page, where the system leaves what the metafile does not
// draw untouched. Playing the file twice, once as it is and once over black, recovers that:
// a pixel the metafile covered is the same both times, and a background pixel is white in one
// and black in the other. Where the two differ, the difference is the transparency and the
// black play is the colour already multiplied by its opacity.
QImage renderWmf(QByteArray bytes) {
    if (bytes.size() < kPlaceableHeaderBytes || !isWmfHeaderAt(bytes, kPlaceableHeaderBytes)) {
        return {};
    }
    const int widthUnits = std::abs(i16At(bytes, 10) - i16At(bytes, 6));
    const int heightUnits = std::abs(i16At(bytes, 12) - i16At(bytes, 8));
    const int unitsPerInch = u16At(bytes, 14);
    if (widthUnits == 0 || heightUnits == 0 || unitsPerInch == 0) {
        return {};
    }
    const std::optional<qsizetype> length = wmfLength(bytes);
    if (!length) {
        return {};
    }
    bytes.truncate(*length);

    const QSize size{std::max(1, int(std::lround(widthUnits * kPixelsPerInch / unitsPerInch))),
                     std::max(1, int(std::lround(heightUnits * kPixelsPerInch / unitsPerInch)))};
    // Both plays and the result hold a picture of this size at once.
    if (!fitsAllocationLimit(QSize(size.width(), size.height() * 3))) {
        return {};
    }
    const float frameWidth = float(widthUnits * 72.0 / unitsPerInch);
    const float frameHeight = float(heightUnits * 72.0 / unitsPerInch);
    const QImage overWhite = playWmf(bytes, size, frameWidth, frameHeight);
    if (overWhite.isNull()) {
        return {};
    }
    const QImage overBlack = playWmf(onBlack(bytes, widthUnits, heightUnits, unitsPerInch), size,
                                     frameWidth, frameHeight);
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

// Checks an enhanced metafile's record chain the way wmfLength does for Windows metafiles and
// returns the length up to and including its end record.
std::optional<qsizetype> emfLength(const QByteArray& bytes) {
    const qint64 declared = u32At(bytes, 48);
    const qint64 headerBytes = u32At(bytes, 4);
    if (headerBytes < kEmfHeaderBytes || declared < headerBytes || declared > bytes.size()) {
        return std::nullopt;
    }
    qsizetype offset = 0;
    while (offset + 8 <= declared) {
        const quint32 type = u32At(bytes, offset);
        const qint64 recordBytes = u32At(bytes, offset + 4);
        if (recordBytes < 8 || recordBytes % 4 != 0 || recordBytes > declared - offset) {
            return std::nullopt;
        }
        offset += qsizetype(recordBytes);
        if (type == kEmrEof) {
            return offset;
        }
    }
    return std::nullopt;
}

// The picture's size in pixels at 96 dots per inch, from the header's frame, which is kept in
// HiMetric; a header with an empty frame falls back to its bounds in reference-device pixels,
// scaled by the reference device's size in millimetres.
QSize emfPixelSize(const QByteArray& bytes) {
    double widthHiMetric = double(i32At(bytes, 32)) - i32At(bytes, 24);
    double heightHiMetric = double(i32At(bytes, 36)) - i32At(bytes, 28);
    if (widthHiMetric <= 0 || heightHiMetric <= 0) {
        const double devicePixelsX = i32At(bytes, 72);
        const double devicePixelsY = i32At(bytes, 76);
        const double deviceMillimetresX = i32At(bytes, 80);
        const double deviceMillimetresY = i32At(bytes, 84);
        if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMillimetresX <= 0 ||
            deviceMillimetresY <= 0) {
            return {};
        }
        widthHiMetric = (double(i32At(bytes, 16)) - i32At(bytes, 8) + 1) * deviceMillimetresX *
                        100 / devicePixelsX;
        heightHiMetric = (double(i32At(bytes, 20)) - i32At(bytes, 12) + 1) * deviceMillimetresY *
                         100 / devicePixelsY;
    }
    const double width = std::round(widthHiMetric * kPixelsPerInch / kHiMetricPerInch);
    const double height = std::round(heightHiMetric * kPixelsPerInch / kHiMetricPerInch);
    if (!(width >= 1 && height >= 1 && width <= INT_MAX && height <= INT_MAX)) {
        return {};
    }
    return QSize(int(width), int(height));
}

// Converts an enhanced metafile to SVG through libemf2svg, then draws the SVG at the
// metafile's own size.
QImage renderEmf(QByteArray bytes) {
    const std::optional<qsizetype> length = emfLength(bytes);
    if (!length) {
        return {};
    }
    bytes.truncate(*length);
    const QSize size = emfPixelSize(bytes);
    if (!fitsAllocationLimit(size)) {
        return {};
    }

    const auto convert = [&](int fd) {
        static char noNamespace[] = "";
        generatorOptions options{};
        options.nameSpace = noNamespace;
        options.verbose = false;
        // Files with EMF+ records carry plain EMF drawing beside them; the plain records are
        // the better-tried path through the converter.
        options.emfplus = false;
        options.svgDelimiter = true;
        options.imgWidth = size.width();
        options.imgHeight = size.height();
        char* text = nullptr;
        size_t textLength = 0;
        const int converted =
            emf2svg(bytes.data(), size_t(bytes.size()), &text, &textLength, &options);
        const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
        return converted != 0 && text != nullptr && writeAll(fd, text, textLength);
    };
    constexpr qint64 kMaxSvgBytes = 256LL * 1024 * 1024;
    const std::optional<QByteArray> svg = runIsolated(convert, kMaxSvgBytes);
    if (!svg) {
        return {};
    }
    return renderSvg(*svg, size);
}

QImage decode(const QByteArray& bytes, Format format) {
    switch (format) {
    case Format::Bmp:
        return isCompleteBmp(bytes) ? readRaster(bytes, "bmp") : QImage();
    case Format::Gif:
        return readRaster(bytes, "gif");
    case Format::Jpeg:
        return readRaster(bytes, "jpeg");
    case Format::Png:
        return readRaster(bytes, "png");
    case Format::Ico:
        return readRaster(bytes, "ico");
    case Format::Cur:
        // Qt's icon reader takes cursors too; their hotspot is not needed to draw them.
        return readRaster(bytes, "cur");
    case Format::Wmf:
        return renderWmf(bytes);
    case Format::Emf:
        return renderEmf(bytes);
    case Format::Unknown:
        break;
    }
    return {};
}

} // namespace

std::shared_ptr<const Picture> QtPictureLoader::loadPicture(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    const QString fileName = QString::fromStdString(path);
    if (!QFileInfo(fileName).isFile()) {
        return nullptr;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    // No picture this program reads is bigger on disk than its decoded image may be in memory.
    const qint64 limit =
        qMax<qint64>(kMaxMetafileBytes, qint64(QImageReader::allocationLimit()) * 1024 * 1024);
    if (file.size() > limit) {
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        return nullptr;
    }
    const Format format = formatOf(bytes);
    if ((format == Format::Wmf || format == Format::Emf) && bytes.size() > kMaxMetafileBytes) {
        return nullptr;
    }

    QImage image = decode(bytes, format);
    if (image.isNull()) {
        return nullptr;
    }
    auto picture = std::make_shared<Picture>();
    picture->path = path;
    picture->widthHiMetric = hiMetricOfPixels(image.width());
    picture->heightHiMetric = hiMetricOfPixels(image.height());
    picture->data = std::shared_ptr<const QImage>(new QImage(std::move(image)), ImageDeleter{});
    return picture;
}

const QImage* QtPictureLoader::imageOf(const Picture& picture) {
    if (std::get_deleter<ImageDeleter>(picture.data) == nullptr) {
        return nullptr;
    }
    return static_cast<const QImage*>(picture.data.get());
}

} // namespace horvane
