// The font sample's dialog: where it starts for each stored font, what it offers, and what OK
// stores.

#include "platform/qt/widgets/FontPicker.h"
#include "platform/qt/net/QtTcpClient.h"
#include "platform/qt/pictures/QtPictureLoader.h"
#include "platform/qt/widgets/QtPlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace horvane {
namespace {

class FontPickerTest : public ::testing::Test {
protected:
    // Opens the platform's font dialog for font and runs user on it once it shows; returns
    // what chooseFont returned.
    bool pick(FontSpec& font, const std::function<void(QFontDialog&)>& user) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            user(*dialog);
        });
        return platform.chooseFont(font);
    }

    QtPictureLoader pictures;
    QtTcpClient socket;
    QtPlatform platform{pictures, socket}; // knows the stand-ins for the Windows names
};

// Every name the program stores, the Windows ones that stand for a Linux family and one that
// is a Linux family itself, with the sizes the dialogs use.
const std::vector<FontSpec> storedFonts{
    {"MS Serif", true, false, 12},        {"Copperplate Gothic Light", false, false, 8.25},
    {"MS Sans Serif", false, true, 8.25}, {"Small Fonts", true, true, 6.75},
    {"DejaVu Sans", false, false, 10},
};

TEST_F(FontPickerTest, StartsAtTheClocksFontWithoutEffectsOrWritingSystem) {
    for (const FontSpec& stored : storedFonts) {
        SCOPED_TRACE(stored.name);
        QFont wanted(QString::fromStdString(stored.name));
        const QString drawn = QFontInfo(wanted).family(); // what the clock shows
        FontSpec font = stored;
        pick(font, [&](QFontDialog& dialog) {
            const QFont start = dialog.currentFont();
            EXPECT_EQ(start.family(), drawn);
            EXPECT_LE(std::abs(start.pointSizeF() - stored.size), 0.5); // its sizes are whole
            EXPECT_EQ(start.bold(), stored.bold);
            EXPECT_EQ(start.italic(), stored.italic);
            for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
                EXPECT_FALSE(effect->isVisible()) << effect->text().toStdString();
            }
            for (QComboBox* writingSystem : dialog.findChildren<QComboBox*>()) {
                EXPECT_FALSE(writingSystem->isVisible());
            }
            dialog.reject();
        });
        EXPECT_EQ(font, stored);
    }
}

// Dark pixels inside the sample's frame: the text drawn on its light ground.
int inkIn(QLineEdit& sample) {
    const QImage image = sample.grab().toImage();
    const QRect inside = image.rect().adjusted(4, 4, -4, -4);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return ink;
}

// Whether the sample's whole text fits inside its box, with the box's own margins: a stroke cut
// at an edge is a sample that lies about the font.
void expectWholeTextIn(QLineEdit& sample) {
    const QFontMetrics metrics(sample.font());
    QStyleOptionFrame frame;
    frame.initFrom(&sample);
    frame.lineWidth = sample.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &sample);
    const QRect inside =
        sample.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &sample);
    // QLineEdit keeps 2 pixels of its own on each side inside the style's contents.
    EXPECT_GE(inside.width() - 4, metrics.horizontalAdvance(sample.text()))
        << sample.font().pointSizeF() << " pt";
    EXPECT_GE(sample.height(), sample.sizeHint().height()) << sample.font().pointSizeF() << " pt";
}

// The sample shares its rows with the hidden effects and writing system; it must still have
// the room to show its text in the font the dialog holds, at the start and after a choice of
// the large sizes a desktop clock is often given.
TEST_F(FontPickerTest, TheSampleShowsTheFont) {
    const std::vector<FontSpec> large{{"DejaVu Sans Mono", true, false, 20},
                                      {"DejaVu Sans", true, false, 24},
                                      {"DejaVu Sans", true, false, 28},
                                      {"DejaVu Serif", true, true, 28}};
    for (const FontSpec& stored : storedFonts) {
        SCOPED_TRACE(stored.name);
        FontSpec font = stored;
        pick(font, [&](QFontDialog& dialog) {
            auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
            ASSERT_NE(sample, nullptr);
            std::vector<QFont> fonts{dialog.currentFont()};
            for (const FontSpec& big : large) {
                fonts.push_back(FontPicker::startFont(big));
            }
            for (const QFont& shown : fonts) {
                SCOPED_TRACE(shown.family().toStdString());
                dialog.setCurrentFont(shown);
                QApplication::processEvents();
                EXPECT_TRUE(sample->isVisible());
                EXPECT_FALSE(sample->text().isEmpty());
                EXPECT_EQ(sample->font().family(), shown.family());
                EXPECT_EQ(sample->font().pointSizeF(), shown.pointSizeF());
                EXPECT_EQ(sample->font().bold(), shown.bold());
                expectWholeTextIn(*sample);
                EXPECT_GT(inkIn(*sample), 20);
            }
            dialog.reject();
        });
    }
}

TEST_F(FontPickerTest, OkWithoutAChangeStoresExactlyWhatWasStored) {
    for (const FontSpec& stored : storedFonts) {
        SCOPED_TRACE(stored.name);
        FontSpec font = stored;
        EXPECT_TRUE(pick(font, [](QFontDialog& dialog) { dialog.accept(); }));
        EXPECT_EQ(font, stored);
    }
}

TEST_F(FontPickerTest, OnlyWhatTheUserChangedChanges) {
    const FontSpec stored{"MS Serif", true, false, 12};
    FontSpec font = stored;
    EXPECT_TRUE(pick(font, [](QFontDialog& dialog) {
        QFont bigger = dialog.currentFont();
        bigger.setPointSizeF(20);
        dialog.setCurrentFont(bigger);
        dialog.accept();
    }));
    EXPECT_EQ(font.name, "MS Serif");
    EXPECT_DOUBLE_EQ(font.size, 20);
    EXPECT_TRUE(font.bold);

    font = stored;
    EXPECT_TRUE(pick(font, [](QFontDialog& dialog) {
        dialog.setCurrentFont(FontPicker::startFont({"DejaVu Sans Mono", true, false, 12}));
        dialog.accept();
    }));
    EXPECT_EQ(font.name, "DejaVu Sans Mono");
    EXPECT_DOUBLE_EQ(font.size, 12);
}

} // namespace
} // namespace horvane
