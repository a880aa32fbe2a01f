// The program's icon where the user sees it besides the window lists: the copy built into the
// program, and the about box, which shows it beside the program's name.

#include "platform/qt/widgets/ProgramIcon.h"
#include "about/AboutBox.h"
#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/DialogWindow.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace horvane {
namespace {

// Every size the icon was drawn at, the small ones by hand, is in the program itself: a clock
// run from its build folder, where nothing is installed, carries the same icon.
TEST(ProgramIconTest, TheBuiltInCopyHoldsEverySizeItWasDrawnAt) {
    QList<QSize> sizes = ProgramIcon::builtIn().availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    const QList<QSize> drawn{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                             {64, 64}, {128, 128}, {256, 256}};
    EXPECT_EQ(sizes, drawn);
}

// The image format plugins this process has mapped (Qt's TIFF, WebP, SVG... decoders and the
// libraries they bring): the program's icon must not be the reason the clock carries them.
int mappedImagePlugins() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/imageformats/") != std::string::npos ||
            line.find("/iconengines/") != std::string::npos) {
            ++count;
        }
    }
    return count;
}

TEST(ProgramIconTest, TheIconIsReadWithoutAnyImageFormatPlugin) {
    const int before = mappedImagePlugins();
    const QIcon window = ProgramIcon::icon();
    QApplication::setWindowIcon(window);
    EXPECT_FALSE(window.pixmap(QSize(32, 32)).isNull());
    EXPECT_FALSE(ProgramIcon::builtIn().pixmap(QSize(256, 256)).isNull());
    EXPECT_EQ(mappedImagePlugins(), before);
}

// What a window carries of the icon goes to the window manager as the window maps, every size
// of it: the sizes window lists and title bars draw, not the large drawings.
TEST(ProgramIconTest, AWindowsIconCarriesTheSmallSizes) {
    QList<QSize> sizes = ProgramIcon::icon().availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    const QList<QSize> small{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    EXPECT_EQ(sizes, small);
}

TEST(ProgramIconTest, TheAboutBoxShowsTheIconBesideTheProgramsName) {
    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket};
    ProgramState program;
    AboutBox about(platform, program);
    DialogWindow view(about, nullptr);
    about.load(Stacking::Normal);
    view.window()->show();

    auto* icon = view.window()->findChild<QLabel*>(QStringLiteral("imgIcon"));
    auto* name = view.window()->findChild<QLabel*>(QStringLiteral("lblAboutVer"));
    ASSERT_TRUE(icon && name);
    // Inside the name's strip, left of the centred name, and not cut by the strip's lines.
    EXPECT_TRUE(name->geometry().adjusted(0, 1, 0, -1).contains(icon->geometry()));
    const int nameWidth = name->fontMetrics().horizontalAdvance(name->text());
    EXPECT_LT(icon->geometry().right(), name->geometry().center().x() - nameWidth / 2);
    const QPixmap shown = icon->pixmap();
    ASSERT_FALSE(shown.isNull());
    const QSize size = icon->size();
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
              ProgramIcon::builtIn()
                  .pixmap(size, icon->devicePixelRatioF())
                  .toImage()
                  .convertToFormat(QImage::Format_ARGB32));
}

} // namespace
} // namespace horvane
