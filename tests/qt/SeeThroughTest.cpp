// A see-through clock where no compositor runs: its window is shaped to what it shows, so the
// desktop shows everywhere else, and the shape follows the text; where a compositor comes or
// goes, the window changes between an alpha channel and the shape.

#include "platform/qt/widgets/ClockDesktopWindow.h"
#include "platform/qt/x11/CompositorWatch.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace horvane {
namespace {

// A clock's window as the program makes it: a label with white text on red, in a red window.
class ClockFace : public Form {
public:
    ClockFace() : Form("frmHorvane") {
        style = FormStyle::Borderless;
        innerSize = {160, 48};
        setBackColour(rgb(0xFF, 0, 0));
        text.setPlace({4, 4, 152, 40});
        text.setFont({"DejaVu Sans", true, false, 20});
        text.setForeColour(rgb(0xFF, 0xFF, 0xFF));
        text.setBackColour(rgb(0xFF, 0, 0));
        text.setCaption("12:34:56");
        add(text);
    }
    Label text{"lblClock"};
};

long area(const QRegion& region) {
    long pixels = 0;
    for (const QRect& r : region) {
        pixels += static_cast<long>(r.width()) * r.height();
    }
    return pixels;
}

// Every pixel up to reach pixels away from one of region's, along rows, columns and diagonals.
QRegion grown(const QRegion& region, int reach) {
    QRegion all;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            all += region.translated(dx, dy);
        }
    }
    return all;
}

class SeeThroughTest : public ::testing::Test {
protected:
    SeeThroughTest() {
        watch.setRunning(false);
        view.setRect({100, 100, 160, 48});
        view.window()->show();
    }
    ~SeeThroughTest() override { watch.setRunning(true); }

    // The pixels of the text as the plain clock shows it: those that are not the background's red.
    QRegion textPixels() {
        view.setLook(WindowLook{});
        const QImage shown = view.window()->grab().toImage().scaled(view.window()->size());
        QRegion pixels;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Mostly white: the text itself, not its edges smoothed into the red.
                if (c.green() > 0xC0) {
                    pixels += QRect(x, y, 1, 1);
                }
            }
        }
        return pixels;
    }

    void seeThrough(std::optional<Colour> shadow = std::nullopt) {
        face.text.setTransparent(true);
        WindowLook look;
        look.seeThrough = true;
        look.shadow = shadow;
        view.setLook(look);
    }

    CompositorWatch& watch = CompositorWatch::instance();
    ClockFace face;
    ClockDesktopWindow view{face};
};

TEST_F(SeeThroughTest, TheShapeHoldsTheTextAndLeavesTheRestToTheDesktop) {
    const QRegion text = textPixels();
    ASSERT_GT(area(text), 50) << "the plain clock shows no text to compare with";
    seeThrough();
    const QRegion shape = view.window()->mask();
    EXPECT_FALSE(view.window()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE((text - shape).isEmpty()) << "text pixels outside the shape";
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(159, 47)));
    EXPECT_LT(area(shape), 160 * 48 / 2);

    // The outline is the shape's edge: it holds the text and a pixel around it on every side.
    seeThrough(rgb(0, 0, 0));
    const QRegion outlined = view.window()->mask();
    EXPECT_TRUE((shape - outlined).isEmpty());
    EXPECT_TRUE((shape.translated(1, 0) - outlined).isEmpty());
    EXPECT_TRUE((shape.translated(-1, -1) - outlined).isEmpty());
    EXPECT_FALSE(outlined.contains(QPoint(0, 0)));
}

// Where a compositor blends, the outline is solid next to the strokes, so light text keeps a dark
// edge on a light wallpaper too; a blurred shadow alone lets half the wallpaper through there.
TEST_F(SeeThroughTest, TheBlendedOutlineIsSolidNextToTheText) {
    const QRegion text = textPixels();
    ASSERT_GT(area(text), 50) << "the plain clock shows no text to compare with";
    watch.setRunning(true);
    seeThrough(rgb(0, 0, 0));
    ASSERT_TRUE(view.window()->testAttribute(Qt::WA_TranslucentBackground));
    const QImage shown = view.window()
                             ->grab()
                             .toImage()
                             .scaled(view.window()->size())
                             .convertToFormat(QImage::Format_ARGB32);
    struct Band {
        long pixels = 0;
        long alpha = 0; // summed
        long dark = 0;  // solid and dark
    };
    // The pixels d away from the text's white core, d = 1 and 2.
    const auto band = [&](int d) {
        Band b;
        for (const QRect& r : grown(text, d) - grown(text, d - 1)) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    ++b.pixels;
                    b.alpha += c.alpha();
                    b.dark += c.alpha() >= 192 && c.lightness() < 64 ? 1 : 0;
                }
            }
        }
        return b;
    };
    const Band next = band(1);
    const Band further = band(2);
    ASSERT_GT(next.pixels, 0);
    // Next to the core: the strokes' smoothed edge and the outline, nothing of the wallpaper.
    EXPECT_GE(next.alpha / next.pixels, 224);
    EXPECT_GT(next.dark, next.pixels / 3);
    // A pixel further out the outline still covers more than it lets through.
    EXPECT_GE(further.alpha / further.pixels, 128);
}

// Over a picture the shape holds the whole picture, so its edge cannot be the outline: the text
// keeps the outline drawn next to it, over the picture, whichever comes first.
TEST_F(SeeThroughTest, TextOverAPictureKeepsItsOutlineWithoutACompositor) {
    const QRegion text = textPixels();
    ASSERT_GT(area(text), 50) << "the plain clock shows no text to compare with";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const bool pictureFirst : {false, true}) {
        SCOPED_TRACE(pictureFirst ? "picture, then the look" : "look, then the picture");
        view.setPicture(nullptr);
        view.setLook(WindowLook{});
        if (pictureFirst) {
            view.setPicture(&picture);
        }
        seeThrough(rgb(0, 0, 0));
        view.setPicture(&picture);
        ASSERT_FALSE(view.window()->testAttribute(Qt::WA_TranslucentBackground));

        const QImage shown = view.window()->grab().toImage().scaled(view.window()->size());
        long pixels = 0;
        long dark = 0;
        for (const QRect& r : grown(text, 1) - text) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    ++pixels;
                    dark += shown.pixelColor(x, y).lightness() < 64 ? 1 : 0;
                }
            }
        }
        ASSERT_GT(pixels, 0);
        EXPECT_GT(dark, pixels / 3) << "of the pixels next to the text, only " << dark << " of "
                                    << pixels << " are the outline's";
    }
}

TEST_F(SeeThroughTest, TheShapeFollowsTheText) {
    seeThrough();
    const QRegion longer = view.window()->mask();
    face.text.setCaption("1");
    const QRegion shorter = view.window()->mask();
    EXPECT_LT(area(shorter), area(longer) / 3);
    EXPECT_FALSE(shorter.isEmpty());
    face.text.setCaption("12:34:56");
    EXPECT_TRUE((view.window()->mask() ^ longer).isEmpty());
}

TEST_F(SeeThroughTest, ThePictureIsShownWhereItIsOpaque) {
    seeThrough();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    view.setPicture(&picture);
    EXPECT_TRUE((view.window()->mask() ^ QRegion(0, 0, 160, 48)).isEmpty());

    // A picture with its left half clear: the desktop shows there, away from the text.
    QImage halfClear(8, 8, QImage::Format_ARGB32);
    halfClear.fill(Qt::blue);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            halfClear.setPixelColor(x, y, Qt::transparent);
        }
    }
    view.setPicture(&halfClear);
    EXPECT_FALSE(view.window()->mask().contains(QPoint(1, 46)));
    EXPECT_TRUE(view.window()->mask().contains(QPoint(158, 46)));

    view.setPicture(nullptr);
    EXPECT_FALSE(view.window()->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(view.window()->mask().contains(QPoint(158, 46)));
}

TEST_F(SeeThroughTest, TheWindowChangesAsTheCompositorComesAndGoes) {
    seeThrough();
    watch.setRunning(true);
    EXPECT_TRUE(view.window()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(view.window()->mask().isEmpty());
    EXPECT_TRUE(view.window()->isVisible());
    watch.setRunning(false);
    EXPECT_FALSE(view.window()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(view.window()->mask().isEmpty());
    EXPECT_FALSE(view.window()->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(view.window()->isVisible());

    // A plain clock stays as it is.
    view.setLook(WindowLook{});
    watch.setRunning(true);
    EXPECT_FALSE(view.window()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(view.window()->mask().isEmpty());
}

} // namespace
} // namespace horvane
