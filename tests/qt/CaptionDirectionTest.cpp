// A caption in another direction, or holding a directional control, as the clock's label lays it
// out: the date and time after it still read left to right, in their order.

#include "clock/ShownCaption.h"

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace horvane {
namespace {

// Where each character of the text after the caption starts on the line, in reading order.
std::vector<qreal> placesOfText(const std::string& shown, const std::string& text) {
    const QString laidOut = QString::fromStdString(shown);
    QTextLayout layout(laidOut, QFont());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qsizetype start = laidOut.size() - QString::fromStdString(text).size();
    std::vector<qreal> places;
    for (qsizetype i = start; i < laidOut.size(); ++i) {
        places.push_back(line.cursorToX(static_cast<int>(i)));
    }
    return places;
}

TEST(CaptionDirectionTest, NoCaptionTurnsTheDateAndTimeAround) {
    const std::string text = "14.12.26 03:03:50";
    const char* captions[] = {
        "Tokyo",
        "T\xC5\x8Dky\xC5\x8D",              // Tōkyō
        "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", // Hebrew
        "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A", // Arabic
        "X\xE2\x80\xAE",                    // right-to-left override, never ended
        "\xE2\x80\xAE"
        "abc\xE2\x80\xAC",           // and ended
        "X\xE2\x80\xAB",             // right-to-left embedding
        "X\xE2\x81\xA7",             // right-to-left isolate, never popped
        "X\xE2\x81\xA9\xE2\x80\xAE", // a pop to end the isolation, then an override
    };
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        const std::string shown = captionBefore(caption, text);

        const std::vector<qreal> places = placesOfText(shown, text);

        ASSERT_EQ(places.size(), text.size());
        const auto turned = std::adjacent_find(places.begin(), places.end(),
                                               [](qreal a, qreal b) { return b <= a; });
        EXPECT_EQ(turned, places.end()) << "shown as " << shown;
    }
}

} // namespace
} // namespace horvane
