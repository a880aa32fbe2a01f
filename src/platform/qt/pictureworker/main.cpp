// The picture worker: decodes one picture file for the clock, in a process of its own that the
// clock starts with caps on its time and memory, and writes the image to its standard output
// (PictureWire), scaled down to the size it is drawn at. A file that crashes a decoder, or keeps
// one busy, costs only this process.
//
//     horvane-picture FILE [WIDTH HEIGHT]
//
// WIDTH and HEIGHT, in pixels, are the largest the picture is drawn at; without them the image
// keeps the picture's own size.

#include "platform/qt/pictureworker/PictureDecoder.h"
#include "platform/qt/pictureworker/PictureFile.h"
#include "platform/qt/pictureworker/PictureWire.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include <unistd.h>

namespace {

bool writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        length -= std::size_t(written);
    }
    return true;
}

template <typename Record> bool writeRecord(const Record& record) {
    return writeAll(STDOUT_FILENO, reinterpret_cast<const char*>(&record), sizeof record);
}

// A side given on the command line; 0 (no bound) for anything that is no positive number.
int sideOf(const char* text) {
    char* end = nullptr;
    const long side = std::strtol(text, &end, 10);
    return *end == '\0' && side > 0 && side <= 1'000'000 ? int(side) : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        return 2;
    }
    const QSize largest = argc == 4 ? QSize(sideOf(argv[2]), sideOf(argv[3])) : QSize();

    // The file's identity goes out before any decoding: the clock may hold its picture already
    // and end this process here.
    const std::optional<horvane::PictureFile> file = horvane::PictureFile::read(argv[1]);
    if (!file || !writeRecord(file->identity)) {
        return 1;
    }

    // Rendering text of a metafile needs fonts, which need a GUI application; no screen is
    // needed, and none is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const horvane::PictureDecoder::Decoded decoded =
        horvane::PictureDecoder::decode(file->bytes, largest);
    const QImage& image = decoded.image;
    if (image.isNull()) {
        return 1;
    }
    horvane::PictureWire header;
    header.width = std::uint32_t(image.width());
    header.height = std::uint32_t(image.height());
    header.ownWidth = std::uint32_t(decoded.ownSize.width());
    header.ownHeight = std::uint32_t(decoded.ownSize.height());
    if (!writeRecord(header)) {
        return 1;
    }
    const std::size_t rowBytes = std::size_t(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (!writeAll(STDOUT_FILENO, reinterpret_cast<const char*>(image.constScanLine(y)),
                      rowBytes)) {
            return 1;
        }
    }
    return 0;
}
