// The picture worker: decodes one picture file for the clock, in a process of its own that the
// clock starts with caps on its time and memory, and writes the image to its standard output
// (PictureWire). A file that crashes a decoder, or keeps one busy, costs only this process.

#include "platform/qt/picture/PictureDecoder.h"
#include "platform/qt/picture/PictureWire.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstddef>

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    // Rendering text of a metafile needs fonts, which need a GUI application; no screen is
    // needed, and none is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const QImage image = horvane::PictureDecoder::decode(argv[1]);
    if (image.isNull()) {
        return 1;
    }
    horvane::PictureWire header;
    header.width = std::uint32_t(image.width());
    header.height = std::uint32_t(image.height());
    if (!writeAll(STDOUT_FILENO, reinterpret_cast<const char*>(&header), sizeof header)) {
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
