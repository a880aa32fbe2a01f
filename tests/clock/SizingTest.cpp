// Sizing and placing the clock window from the layout boxes or from its text,
// refusing bad layouts, and keeping the window on a monitor of the desktop (one
// 1024 x 768 monitor unless a test lays out others).

#include "base/NumberText.h"
#include "clock/ClockFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace horvane {
namespace {

using SizingTest = ClockFixture;

// The border message answers a refused border text, and the size message every other refusal made
// here. A negative border takes precedence over a bad width.
const ShownMessage sizeMessage{"Invalid Clock width and/or height!", MessageIcon::Error,
                               "Error..."};
const ShownMessage borderMessage{"Invalid Border size! Must be a positive Integer!",
                                 MessageIcon::Error, "Error..."};

// The texts of the five layout boxes. The defaults match the clock's start-up layout, so a case
// names only the boxes it changes.
struct Layout {
    std::string border = "1", width = "75", height = "19", x = "400", y = "0";
};

// Types all five texts every time, so a case's unnamed boxes go back to the defaults rather than
// keeping an earlier case's values.
void enter(SetupDialog& s, const Layout& layout) {
    s.txtClkBorder.setText(layout.border);
    s.txtClkWidth.setText(layout.width);
    s.txtClkHeight.setText(layout.height);
    s.txtClkXPos.setText(layout.x);
    s.txtClkYPos.setText(layout.y);
}

TEST_F(SizingTest, TheDefaultsGiveA75By19ClockAt400And0) {
    start();
    EXPECT_EQ(window(), (Rect{400, 0, 75, 19}));
    // The label sits inside the border on every side: 75 - 2 x 1 = 73 wide and 19 - 2 = 17 high.
    EXPECT_EQ(clock->lblClock.place(), (Rect{1, 1, 73, 17}));
}

struct PlaceCase {
    const char* name;
    Layout layout;
    Rect window;
    Rect label;
    std::string x, y; // the position boxes afterwards
};

// Positions are clamped to the 1024 x 768 monitor. X 2000 becomes 1024 - 75 = 949, and y 760
// becomes 768 - 19 = 749.
TEST_F(SizingTest, TheWindowFramesTheLabelAndStaysOnTheScreen) {
    // A text is read up to its first non-numeric character, so 0abc is a border of 0 and 12abc a
    // left of 12. Fractional borders stay fractional, 75 - 2 x 2.5 = 70. A size larger than the
    // monitor is not refused, up to 2048 x 1536 here; the side that overflows is placed at 0.
    const std::vector<PlaceCase> cases{
        {"narrowest", {.width = "3"}, {400, 0, 3, 19}, {1, 1, 1, 17}, "400", "0"},
        {"border led by a number",
         {.border = "0abc"},
         {400, 0, 75, 19},
         {0, 0, 75, 19},
         "400",
         "0"},
        {"place led by a number", {.x = "12abc"}, {12, 0, 75, 19}, {1, 1, 73, 17}, "12", "0"},
        {"fractional border", {.border = "2.5"}, {400, 0, 75, 19}, {2.5, 2.5, 70, 14}, "400", "0"},
        {"left of the screen", {.x = "-50"}, {0, 0, 75, 19}, {1, 1, 73, 17}, "0", "0"},
        {"past the right edge", {.x = "2000"}, {949, 0, 75, 19}, {1, 1, 73, 17}, "949", "0"},
        {"past the bottom", {.y = "760"}, {400, 749, 75, 19}, {1, 1, 73, 17}, "400", "749"},
        {"as large as the desktop",
         {.width = "1024", .height = "768", .x = "10", .y = "10"},
         {0, 0, 1024, 768},
         {1, 1, 1022, 766},
         "0",
         "0"},
        // A clock laid out on a larger screen comes up from the top left corner, as much of it
        // as the screen holds, up to twice the desktop's size on each side.
        {"taller than the desktop",
         {.height = "1000"},
         {400, 0, 75, 1000},
         {1, 1, 73, 998},
         "400",
         "0"},
        {"wider than the desktop",
         {.width = "1100", .y = "30"},
         {0, 30, 1100, 19},
         {1, 1, 1098, 17},
         "0",
         "30"},
        {"twice the desktop",
         {.width = "2048", .height = "1536", .x = "-10", .y = "500"},
         {0, 0, 2048, 1536},
         {1, 1, 2046, 1534},
         "0",
         "0"},
    };
    start();
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        apply([&c](SetupDialog& s) { enter(s, c.layout); });
        EXPECT_EQ(window(), c.window);
        EXPECT_EQ(clock->lblClock.place(), c.label);
        EXPECT_EQ(numberText(settings().left), c.x);
        EXPECT_EQ(numberText(settings().top), c.y);
        // None of these layouts is refused, so no message may appear.
        EXPECT_TRUE(fake.messages.empty());
    }
}

struct RefusedCase {
    const char* name;
    Layout layout;
    ShownMessage message;
};

// A refusal leaves the window and label as they were. The border, width and height settings go
// back to the clock's current 1, 75 and 19.
TEST_F(SizingTest, ARefusedLayoutKeepsTheClockAndResetsTheBoxesFromIt) {
    // The label must keep at least one pixel: width 2 with border 1 leaves 0, and border 10 leaves
    // 19 - 20. A text without a leading number, or a sign alone, is refused. Width 2049 or height
    // 1537 passes twice the desktop.
    const std::vector<RefusedCase> cases{
        {"width twice the border", {.width = "2"}, sizeMessage},
        {"height twice the border", {.height = "2"}, sizeMessage},
        {"border too wide", {.border = "10"}, sizeMessage},
        {"empty width", {.width = ""}, sizeMessage},
        {"negative border", {.border = "-1"}, borderMessage},
        {"negative border, bad width too", {.border = "-1", .width = "0"}, borderMessage},
        {"beyond what the window system takes", {.width = "99999"}, sizeMessage},
        {"more than twice the desktop's width", {.width = "2049"}, sizeMessage},
        {"more than twice the desktop's height", {.height = "1537"}, sizeMessage},
        {"as large as X11 takes", {.width = "32767", .height = "32767"}, sizeMessage},
        {"a place X11 cannot hold", {.x = "40000"}, sizeMessage},
        {"letters as border", {.border = "abc"}, borderMessage},
        {"letters as width", {.width = "abc"}, sizeMessage},
        {"letters as X", {.x = "abc"}, sizeMessage},
        {"a sign alone as Y", {.y = "-"}, sizeMessage},
        {"letters as X, a valid width", {.width = "120", .x = "x10"}, sizeMessage},
    };
    // The clock is started once, so each refused case must leave it unchanged for the next.
    start();
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messages.clear();
        apply([&c](SetupDialog& s) { enter(s, c.layout); });
        // Each refused apply shows exactly one message.
        EXPECT_EQ(fake.messages, std::vector<ShownMessage>{c.message});
        EXPECT_EQ(window(), (Rect{400, 0, 75, 19}));
        EXPECT_EQ(clock->lblClock.place(), (Rect{1, 1, 73, 17}));
        EXPECT_EQ(numberText(settings().border), "1");
        EXPECT_EQ(numberText(settings().width), "75");
        EXPECT_EQ(numberText(settings().height), "19");
    }
}

// Only border, width and height go back: the place and the auto size typed with them are taken.
TEST_F(SizingTest, ARefusedBorderOrSizeKeepsThePlaceAndAutoSizeTypedWithIt) {
    // Each case starts a fresh clock, since the accepted place moves it away from the defaults.
    const std::vector<RefusedCase> cases{
        {"negative border", {.border = "-1", .x = "500", .y = "30"}, borderMessage},
        {"border too wide", {.border = "40", .x = "500", .y = "30"}, sizeMessage},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        fake.messages.clear();
        apply([&c](SetupDialog& s) {
            enter(s, c.layout);
            s.chkClkAutoSize.setValue(1);
        });
        EXPECT_EQ(fake.messages, std::vector<ShownMessage>{c.message});
        EXPECT_TRUE(settings().autoSize);
        EXPECT_EQ(numberText(settings().border), "1");
        // The window fits the text, 64 x 16 in the fake's measure, plus the kept border of 1 on
        // each side, at the newly typed place.
        EXPECT_EQ(window(), (Rect{500, 30, 66, 18})); // sized to its text
        EXPECT_EQ(setup().txtClkXPos.text(), "500");
    }
}

// A file's box that holds no number is refused at start-up as the dialog's is.
TEST_F(SizingTest, ALayoutNumberOfTheFileThatIsNoNumberIsRefused) {
    // The left box holds no number, so the start-up layout is refused with the size message, and
    // the left setting does not keep the file's text.
    writeSettings("[Layout]\ntxtClkXPos=left\ntxtClkWidth=120\n");
    start();
    EXPECT_EQ(fake.messages, std::vector<ShownMessage>{sizeMessage});
    EXPECT_EQ(numberText(settings().left), "200");
}

TEST_F(SizingTest, ABadLayoutAtStartUpIsResetFromTheWindowAsCreated) {
    writeSettings("[Layout]\ntxtClkBorder=-1\n");
    start();
    EXPECT_EQ(fake.messages, std::vector<ShownMessage>{borderMessage});
    // These values are not the default 1, 75 and 19: the settings are read back from the window as
    // first created.
    EXPECT_EQ(numberText(settings().border), "29.5");
    EXPECT_EQ(numberText(settings().width), "226");
    EXPECT_EQ(numberText(settings().height), "153");
    // The message comes before the clock is first shown.
    const auto message = std::find(fake.calls.begin(), fake.calls.end(), "message Error...");
    const auto shown = std::find(fake.calls.begin(), fake.calls.end(), "show frmHorvane");
    EXPECT_LT(message, shown);
}

TEST_F(SizingTest, AutoSizeFitsTheTextAndWritesTheSizeBack) {
    start(); // "14:05:09": 64 x 16 in the fake's measure
    apply([](SetupDialog& s) { s.chkClkAutoSize.setValue(1); });
    // Text plus border on each side: 64 + 2 = 66 by 16 + 2 = 18, while the label takes the text's
    // own 64 x 16.
    EXPECT_EQ(window(), (Rect{400, 0, 66, 18}));
    EXPECT_EQ(clock->lblClock.place(), (Rect{1, 1, 64, 16}));
    EXPECT_EQ(numberText(settings().width), "66");
    EXPECT_EQ(numberText(settings().height), "18");

    apply([](SetupDialog& s) { s.carried.hourMarks.hour24 = false; }); // "02:05:09 pm"
    // Eleven characters at 8 pixels each give 88, so the window is 90 wide.
    EXPECT_EQ(window(), (Rect{400, 0, 90, 18}));
    EXPECT_EQ(numberText(settings().width), "90");

    apply([](SetupDialog& s) {
        s.chkDateDisplay.setValue(1);
        s.lblDTOrder.setTag("1"); // two lines of 11 and 8 characters
        s.txtClkXPos.setText("1000");
    });
    // Two lines double the text height, 2 x 16 + 2 = 34, and the wider line sets 90. The left of
    // 1000 is pulled back so the right edge meets 1024.
    EXPECT_EQ(window(), (Rect{1024 - 90, 0, 90, 34}));
    EXPECT_EQ(numberText(settings().height), "34");
    EXPECT_EQ(numberText(settings().left), "934");
    EXPECT_TRUE(fake.messages.empty());
}

struct SmallestCase {
    const char* border;
    Rect window;
};

// A text that measures 0 pixels wide (an empty one would) must still leave the clock big enough
// to be found and right-clicked.
TEST_F(SizingTest, AnAutoSizedClockWithEmptyTextKeepsAClickableSize) {
    // With no text width, the window stays 12 wide whatever the border. Its height still follows
    // the 16-pixel line, 16 + 2 x border.
    const std::vector<SmallestCase> cases{
        {"0", {400, 0, 12, 16}},
        {"1", {400, 0, 12, 18}},
        {"5", {400, 0, 12, 26}},
    };
    for (const SmallestCase& c : cases) {
        SCOPED_TRACE(c.border);
        writeSettings(std::string("[Layout]\ntxtClkBorder=") + c.border +
                      "\n[Settings]\nchkDateDisplay=1\nchkTimeDisplay=1\nchkClkAutoSize=1\n");
        // Every character measures 0 pixels wide, so the text gives the clock no width at all.
        fake.charWidth = 0;
        start();
        EXPECT_EQ(window(), c.window);
        EXPECT_EQ(numberText(settings().width), "12");
        EXPECT_TRUE(fake.shown[clock]);
        // The written-back width of 12 must pass the check that the label keeps a pixel, even with
        // a border of 5: 12 > 2 x 5.
        clock->apply(settings()); // applied again, the size written back is accepted
        EXPECT_EQ(window(), c.window);
        EXPECT_TRUE(fake.messages.empty());
    }
}

TEST_F(SizingTest, TheTickNeverResizesAnAutoSizedClock) {
    start();
    apply([](SetupDialog& s) { s.chkClkAutoSize.setValue(1); });
    const Rect sized = window();
    // Both the digit width and the seconds change, so any resize at the tick would show; the text
    // updates but the window keeps the size from the last apply.
    fake.charWidth = 11; // digits of another width
    fake.clock.second = 11;
    fake.timerTick();
    EXPECT_EQ(text(), "14:05:11");
    EXPECT_EQ(window(), sized);
}

TEST_F(SizingTest, AutoSizeStillChecksTheBorderAgainstTheLastSize) {
    start();
    apply([](SetupDialog& s) { s.chkClkAutoSize.setValue(1); }); // 66 x 18
    apply([](SetupDialog& s) {
        // Border 33 needs a width above 66, and the auto-sized width is still 66. So the layout is
        // refused although the height of 100 would do.
        s.txtClkBorder.setText("33");
        s.txtClkHeight.setText("100"); // only the width stands in the way
    });
    EXPECT_EQ(fake.messages, std::vector<ShownMessage>{sizeMessage});
    EXPECT_EQ(window(), (Rect{400, 0, 66, 18}));
    EXPECT_EQ(numberText(settings().border), "1");
    EXPECT_EQ(numberText(settings().width), "66");
    EXPECT_EQ(numberText(settings().height), "18");
}

TEST_F(SizingTest, ABorderThatMakesTheAutoSizedClockMoreThanTwiceTheDesktopIsRefused) {
    start();
    apply([](SetupDialog& s) {
        s.chkClkAutoSize.setValue(1);
        // Auto size ignores the typed 2100, but the text's 64 plus 2 x 1000 of border makes 2064,
        // above twice the 1024 width.
        enter(s, {.border = "1000", .width = "2100", .height = "2100"}); // 64 + 2000 > 2 x 1024
    });
    EXPECT_EQ(fake.messages, std::vector<ShownMessage>{sizeMessage});
    // The border goes back and the clock sizes itself to its text, as asked.
    EXPECT_EQ(window(), (Rect{400, 0, 66, 18}));
    EXPECT_EQ(numberText(settings().border), "1");
    EXPECT_TRUE(settings().autoSize);
}

TEST_F(SizingTest, ALargeClockFitsADesktopOfSeveralMonitors) {
    fake.desktop = {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    start();
    // The two monitors span 2304 x 1024. A clock of that size fits the desktop whole and, being as
    // wide as it, is placed at 0, 0 whatever the typed 1500.
    apply([](SetupDialog& s) { enter(s, {.width = "2304", .height = "1024", .x = "1500"}); });
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(window(), (Rect{0, 0, 2304, 1024}));
}

TEST_F(SizingTest, ASavedPlaceOnNoMonitorComesBackInsideTheNearestOne) {
    fake.desktop = {{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    writeSettings("[Layout]\ntxtClkXPos=3000\ntxtClkYPos=-400\n");
    start();
    // Neither monitor holds 3000, -400, and the second is nearer. The clock goes to its right
    // edge, 2304 - 75 = 2229, and its top, 0.
    EXPECT_EQ(window(), (Rect{2229, 0, 75, 19}));
    EXPECT_EQ(numberText(settings().left), "2229");
    EXPECT_EQ(numberText(settings().top), "0");
}

struct ClampCase {
    Rect before, after;
    std::string x, y;
};

TEST_F(SizingTest, ClampingPullsTheWindowInsideTheScreen) {
    // Only a side that overflows moves. 949.5 overflows by half a pixel and is pulled to 949,
    // while an in-range top of 10.25 stays. A window larger than the screen goes to 0, 0.
    const std::vector<ClampCase> cases{
        {{100, 100, 75, 19}, {100, 100, 75, 19}, "100", "100"},
        {{-10, -10, 75, 19}, {0, 0, 75, 19}, "0", "0"},
        {{1000, 760, 75, 19}, {949, 749, 75, 19}, "949", "749"},
        {{1000, -5, 75, 19}, {949, 0, 75, 19}, "949", "0"},
        {{949.5, 10.25, 75, 19}, {949, 10.25, 75, 19}, "949", "10.25"},
        {{10, 10, 2000, 1000}, {0, 0, 2000, 1000}, "0", "0"},
    };
    start();
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.left << ", " << c.before.top);
        fake.windows[clock] = c.before;
        // clampToScreen starts from the window's current rectangle and writes the result back to
        // the left and top settings.
        clock->clampToScreen();
        EXPECT_EQ(window(), c.after);
        EXPECT_EQ(numberText(settings().left), c.x);
        EXPECT_EQ(numberText(settings().top), c.y);
    }
}

struct MonitorCase {
    const char* name;
    std::vector<Rect> monitors; // the primary one first
    Rect before, after;
};

TEST_F(SizingTest, ClampingKeepsTheClockOnTheMonitorHoldingItsCentre) {
    const std::vector<Rect> sideBySide{{0, 0, 1024, 768}, {1024, 0, 1280, 1024}};
    const std::vector<Rect> primaryOnTheRight{{1280, 0, 1024, 768}, {0, 0, 1280, 1024}};
    const std::vector<Rect> stacked{{0, 0, 1024, 768}, {0, 768, 1024, 768}};
    const std::vector<Rect> negativeOrigin{{0, 0, 1024, 768}, {-1280, -200, 1280, 1024}};
    const std::vector<Rect> offset{{0, 0, 1920, 1080}, {1920, 200, 1024, 768}};
    // The monitor holding the window's centre decides. At 1000 the centre is 1037.5, on the second
    // monitor, so the left moves to 1024; at 960 it is 997.5, on the first, so the left goes to
    // 949. A window wider than its monitor is kept within the whole desktop instead, 2304 - 1100 =
    // 1204. A centre on no monitor goes to the nearest: 1967.5, 1059.5 lies 47.5 right of the
    // first and 91.5 below the second, so the left ends at 1920 - 75 = 1845.
    const std::vector<MonitorCase> cases{
        {"on the second monitor", sideBySide, {1500, 900, 75, 19}, {1500, 900, 75, 19}},
        {"below the smaller monitor's bottom",
         sideBySide,
         {1500, 1010, 75, 19},
         {1500, 1005, 75, 19}},
        {"across the seam, centre on the second",
         sideBySide,
         {1000, 10, 75, 19},
         {1024, 10, 75, 19}},
        {"across the seam, centre on the first", sideBySide, {960, 10, 75, 19}, {949, 10, 75, 19}},
        {"wider than its monitor", sideBySide, {100, 10, 1100, 19}, {100, 10, 1100, 19}},
        {"wide, past the desktop's right edge",
         sideBySide,
         {1500, 10, 1100, 19},
         {1204, 10, 1100, 19}},
        {"far beyond every monitor", sideBySide, {5000, 5000, 75, 19}, {2229, 1005, 75, 19}},
        {"on the left of a primary on the right",
         primaryOnTheRight,
         {100, 500, 75, 19},
         {100, 500, 75, 19}},
        {"off the left of a primary on the right",
         primaryOnTheRight,
         {1250, 900, 75, 19},
         {1205, 900, 75, 19}},
        {"on the lower monitor", stacked, {500, 1400, 75, 19}, {500, 1400, 75, 19}},
        {"past the lower monitor's bottom", stacked, {500, 1530, 75, 19}, {500, 1517, 75, 19}},
        {"at a negative place", negativeOrigin, {-700, -150, 75, 19}, {-700, -150, 75, 19}},
        {"beyond the negative corner",
         negativeOrigin,
         {-1300, -300, 75, 19},
         {-1280, -200, 75, 19}},
        {"in the gap above an offset monitor", offset, {2500, 20, 75, 19}, {2500, 200, 75, 19}},
        {"in the gap, nearer the larger monitor",
         offset,
         {1930, 1050, 75, 19},
         {1845, 1050, 75, 19}},
    };
    start();
    for (const MonitorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The desktop changes between cases on one started clock, so each clamp must use the
        // monitors set at its own call.
        fake.desktop = c.monitors;
        fake.windows[clock] = c.before;
        clock->clampToScreen();
        EXPECT_EQ(window(), c.after);
        // The settings must match the clamped window exactly, fractions included, as numberText
        // writes them.
        EXPECT_EQ(numberText(settings().left), numberText(c.after.left));
        EXPECT_EQ(numberText(settings().top), numberText(c.after.top));
    }
}

} // namespace
} // namespace horvane
