#include "platform/qt/widgets/ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <array>

namespace horvane {

namespace {

// Every size the icon was drawn at (the small ones by hand, not scaled), as the build puts them
// in the program.
constexpr std::array drawnSizes{16, 24, 32, 48, 64, 128, 256};
// The largest drawing a window's icon carries.
constexpr int largestWindowIcon = 64;

QIcon iconUpTo(int largest) {
    QIcon icon;
    for (const int size : drawnSizes) {
        if (size <= largest) {
            icon.addPixmap(QPixmap::fromImage(ProgramIcon::drawnAt(size)));
        }
    }
    return icon;
}

} // namespace

QIcon ProgramIcon::icon() {
    return iconUpTo(largestWindowIcon);
}

QIcon ProgramIcon::builtIn() {
    return iconUpTo(drawnSizes.back());
}

QImage ProgramIcon::drawnAt(int size) {
    // Named PNG, and nothing else tried: a reader left to find the format by itself loads every
    // image format plugin to ask each whether it knows the file.
    QImageReader reader(QStringLiteral(":/horvane/icons/%1x%1/apps/horvane.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace horvane
