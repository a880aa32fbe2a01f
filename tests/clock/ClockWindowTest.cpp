// Applying the settings to the clock window: the display choice and the BMT
// offset with their messages, the format and stacking choices, the background
// picture.

#include "clock/ClockFixture.h"
#include "settings/SettingsFile.h"
#include "setup/BackgroundPicture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace horvane {
namespace {

using ClockWindowTest = ClockFixture;

const ShownMessage displayMessage{"Either Date or the Time must be Displayed!", MessageIcon::Error,
                                  "Error..."};
const ShownMessage bmtMessage{"Invalid BMT Time Setting!", MessageIcon::Error, "Error..."};

TEST_F(ClockWindowTest, FirstStartShowsTheTimeOnTopWithoutMessages) {
    start();
    EXPECT_EQ(text(), "14:05:09");
    EXPECT_EQ(fake.stacking[clock], Stacking::OnTop);
    EXPECT_TRUE(fake.shown[clock]);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(state().bmtFollowsZone);
}

TEST_F(ClockWindowTest, BadSettingsAtStartUpAreReportedInOrderAndPutBack) {
    writeSettings("[Settings]\nchkDateDisplay=0\nchkTimeDisplay=0\ntxtBMTTime=13\n");
    start();
    EXPECT_EQ(fake.messages, (std::vector<ShownMessage>{displayMessage, bmtMessage}));
    // No choice has been made yet: the date alone, and the offset in force is 0.
    EXPECT_EQ((settings().dateShown ? 1 : 0), 1);
    EXPECT_EQ((settings().timeShown ? 1 : 0), 0);
    EXPECT_EQ(text(), "07.08.99");
    EXPECT_EQ(bmtText(), "0");
    EXPECT_EQ(state().bmtOffset, 0);
}

struct DisplayCase {
    std::int16_t date, time; // shown before both were cleared
    std::string text;
};

TEST_F(ClockWindowTest, ClearingDateAndTimeKeepsThePreviousChoice) {
    const std::vector<DisplayCase> cases{
        {1, 1, "07.08.99 14:05:09"},
        {0, 1, "14:05:09"},
        {1, 0, "07.08.99"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.text);
        start();
        apply([&c](SetupDialog& s) {
            s.chkDateDisplay.setValue(c.date);
            s.chkTimeDisplay.setValue(c.time);
        });
        fake.messages.clear();
        apply([](SetupDialog& s) {
            s.chkDateDisplay.setValue(0);
            s.chkTimeDisplay.setValue(0);
        });
        EXPECT_EQ(fake.messages, std::vector<ShownMessage>{displayMessage});
        EXPECT_EQ((settings().dateShown ? 1 : 0), c.date);
        EXPECT_EQ((settings().timeShown ? 1 : 0), c.time);
        EXPECT_EQ(text(), c.text);
    }
}

struct BmtCase {
    std::string text;
    std::int16_t offset;
    bool rejected;
};

TEST_F(ClockWindowTest, TheBmtOffsetIsAWholeNumberFromMinus12To12) {
    const std::vector<BmtCase> cases{
        {"-12", -12, false}, {"12", 12, false},  {"1.5", 2, false}, {"2.5", 2, false},
        {"-2.5", -2, false}, {"abc", -8, true},  {"3x", 3, false},  {"13", -8, true},
        {"-13", -8, true},   {"12.5", -8, true}, {"999", -8, true}, {"x3", -8, true},
        {"-", -8, true},
    };
    start();
    for (const BmtCase& c : cases) {
        SCOPED_TRACE(c.text);
        fake.messages.clear();
        apply([&c](SetupDialog& s) { s.txtBMTTime.setText(c.text); });
        EXPECT_EQ(state().bmtOffset, c.offset);
        if (c.rejected) {
            EXPECT_EQ(fake.messages, std::vector<ShownMessage>{bmtMessage});
            EXPECT_EQ(bmtText(), "-8");
        } else {
            EXPECT_TRUE(fake.messages.empty());
            EXPECT_EQ(bmtText(), numberText(leadingNumber(c.text)));
        }
        apply([](SetupDialog& s) { s.txtBMTTime.setText("-8"); });
    }
}

TEST_F(ClockWindowTest, InternetTimeDisablesTheFourFormatItems) {
    start();
    ClockMenu& m = menu();
    const std::vector<MenuItem*> items{&m.mnu12Hour, &m.mnu24Hour, &m.mnuAltDate, &m.mnuUSDate};
    for (const bool iTime : {true, false}) {
        apply([iTime](SetupDialog& setup) { setup.carried.internetTime = iTime; });
        program->menuOpening(*clock);
        for (const MenuItem* item : items) {
            EXPECT_EQ(item->enabled(), !iTime) << item->name() << " with iTime " << iTime;
        }
    }
}

struct FormatChoiceCase {
    bool hour24, hour12, dayFirst, monthFirst;
    std::string text;
};

TEST_F(ClockWindowTest, The24HourAndDayFirstMarksAloneDecide) {
    const std::vector<FormatChoiceCase> cases{
        {false, false, true, true, "07.08.99 02:05:09 pm"},
        {true, true, false, false, "08.07.99 14:05:09"},
        {false, true, false, true, "08.07.99 02:05:09 pm"},
        {true, false, true, false, "07.08.99 14:05:09"},
    };
    start();
    for (const FormatChoiceCase& c : cases) {
        SCOPED_TRACE(c.text);
        apply([&c](SetupDialog& s) {
            s.chkDateDisplay.setValue(1);
            s.carried.hourMarks.hour24 = c.hour24;
            s.carried.hourMarks.hour12 = c.hour12;
            s.carried.dateMarks.dayMonth = c.dayFirst;
            s.carried.dateMarks.monthDay = c.monthFirst;
        });
        EXPECT_EQ(text(), c.text);
        // The marks stay as the user left them, both or neither.
        EXPECT_EQ(settings().hourMarks.hour24, c.hour24);
        EXPECT_EQ(settings().hourMarks.hour12, c.hour12);
        EXPECT_EQ(settings().dateMarks.dayMonth, c.dayFirst);
        EXPECT_EQ(settings().dateMarks.monthDay, c.monthFirst);
    }
}

struct StackingCase {
    bool top, bottom;
    Stacking stacking;
};

TEST_F(ClockWindowTest, StackingFollowsTheTwoMenuMarks) {
    const std::vector<StackingCase> cases{
        {true, false, Stacking::OnTop},
        {false, true, Stacking::OnBottom},
        {false, false, Stacking::Normal},
        {true, true, Stacking::Normal},
    };
    start();
    for (const StackingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "top " << c.top << " bottom " << c.bottom);
        // From another stacking, since settings applied again unchanged restack nothing.
        change([&c](ClockSettings& s) {
            s.stackingMarks = StackingMarks::of(c.stacking == Stacking::OnTop ? Stacking::Normal
                                                                              : Stacking::OnTop);
        });
        fake.shown[clock] = false;
        apply([&c](SetupDialog& s) {
            s.carried.stackingMarks.onTop = c.top;
            s.carried.stackingMarks.onBottom = c.bottom;
        });
        EXPECT_EQ(fake.stacking[clock], c.stacking);
        EXPECT_TRUE(fake.shown[clock]);
        EXPECT_EQ(settings().stackingMarks.onTop, c.top);
        EXPECT_EQ(settings().stackingMarks.onBottom, c.bottom);
    }
}

TEST_F(ClockWindowTest, ThePictureIsPaintedOnlyWhenSetReadableAndNotAutoSized) {
    const std::string picture = (dir.path() / "bg.bmp").string();
    fake.pictures[picture] = {40, 20};
    start();
    const auto painted = [this] {
        const auto it = fake.painted.find(clock);
        return it == fake.painted.end() ? std::string() : it->second;
    };

    apply([&](SetupDialog& s) { s.imgBGImage.setTag(picture); });
    EXPECT_EQ(painted(), picture);
    EXPECT_TRUE(clock->lblClock.transparent());

    apply([](SetupDialog& s) { s.chkClkAutoSize.setValue(1); });
    EXPECT_EQ(painted(), "");
    EXPECT_FALSE(clock->lblClock.transparent());

    apply([](SetupDialog& s) { s.chkClkAutoSize.setValue(0); });
    EXPECT_EQ(painted(), picture);
    apply([](SetupDialog& s) { s.imgBGImage.setTag(""); });
    EXPECT_EQ(painted(), "");
    EXPECT_FALSE(clock->lblClock.transparent());

    apply([&](SetupDialog& s) { s.imgBGImage.setTag((dir.path() / "missing.bmp").string()); });
    EXPECT_EQ(painted(), "");
    EXPECT_FALSE(clock->lblClock.transparent());
    EXPECT_TRUE(fake.messages.empty());
}

// The clock never waits for its picture: start-up loads it once and shows the clock without it
// until it arrives. Applying the settings again reuses it; a picture picked in the dialog
// reaches the clock only when the settings are applied, however soon it arrives. (The dialog's
// picture box asks for its own; the platform shares one picture between loads of a file.)
TEST_F(ClockWindowTest, ThePictureIsLoadedOnceAndPaintedWhenItArrives) {
    const std::string sky = (dir.path() / "sky.bmp").string();
    const std::string sea = (dir.path() / "sea.bmp").string();
    fake.pictures[sky] = {40, 20};
    fake.pictures[sea] = {40, 20};
    writeSettings("[Cosmetics]\nimgBGImage=" + sky + "\n");
    const auto loads = [this] {
        return std::count_if(fake.calls.begin(), fake.calls.end(), [](const std::string& call) {
            return call.rfind("load picture ", 0) == 0;
        });
    };
    const auto painted = [this] {
        const auto it = fake.painted.find(clock);
        return it == fake.painted.end() ? std::string() : it->second;
    };

    start();
    EXPECT_EQ(painted(), "");
    EXPECT_FALSE(clock->lblClock.transparent());
    EXPECT_EQ(fake.finishPictureLoads(), 1);
    EXPECT_EQ(painted(), sky);
    EXPECT_TRUE(clock->lblClock.transparent());
    EXPECT_EQ(loads(), 1);

    change([](ClockSettings&) {});
    EXPECT_EQ(painted(), sky);
    EXPECT_EQ(loads(), 1);

    apply([this, &sea, &sky, &painted](SetupDialog& s) {
        fake.fileAnswers.push_back(sea);
        s.imgBGImage.onClick();
        fake.finishPictureLoads();
        EXPECT_EQ(painted(), sky);
    });
    EXPECT_EQ(painted(), sea);
    const auto before = loads();
    apply([](SetupDialog&) {});
    EXPECT_EQ(painted(), sea);
    EXPECT_EQ(loads(), before);
}

// A picture is asked for at the size it is drawn at, so that the program holds no more of it than
// that: the clock's window, or the setup dialog's picture box where that is larger. A clock grown
// past that size asks again and shows the picture it has until the sharper one arrives; a clock
// that shrinks keeps what it has.
TEST_F(ClockWindowTest, ThePictureIsAskedForAtTheSizeItIsDrawnAt) {
    const std::string photo = (dir.path() / "photo.jpg").string();
    fake.pictures[photo] = {6000, 6000};
    writeSettings("[Layout]\ntxtClkWidth=400\ntxtClkHeight=300\n[Cosmetics]\nimgBGImage=" + photo +
                  "\n");
    start();
    fake.finishPictureLoads();
    const Rect box = setup().imgBGImage.place();
    ASSERT_LT(box.width, 400);
    ASSERT_LT(box.height, 300);
    EXPECT_EQ(fake.pictureAsked[photo], (Size{400, 300}));
    EXPECT_EQ(fake.painted[clock], photo);

    ClockSettings wider = settings();
    wider.width = 800;
    clock->apply(wider);
    EXPECT_EQ(fake.picturesLoading(), 1);
    EXPECT_EQ(fake.painted[clock], photo);
    const auto paints = [this] {
        return std::count(fake.calls.begin(), fake.calls.end(), "paint frmHorvane");
    };
    const auto paintedBefore = paints();
    fake.finishPictureLoads();
    EXPECT_EQ(fake.pictureAsked[photo], (Size{800, 300}));
    EXPECT_EQ(fake.painted[clock], photo);
    EXPECT_EQ(paints(), paintedBefore + 1);
    EXPECT_EQ(clock->backgroundPicture()->scaledTo, (Size{800, 300}));

    apply([](SetupDialog& s) {
        s.txtClkWidth.setText("100");
        s.txtClkHeight.setText("50");
    });
    EXPECT_EQ(fake.picturesLoading(), 0);
    EXPECT_EQ(clock->backgroundPicture()->scaledTo, (Size{800, 300}));

    // In the dialog a small clock's picture is asked for no smaller than its box shows it, and
    // the size boxes show the picture's own size, as for a picture loaded unscaled.
    setup().show(settings());
    fake.fileAnswers.push_back(photo);
    setup().imgBGImage.onClick();
    EXPECT_EQ(fake.pictureAsked[photo], (Size{box.width, box.height}));
    fake.finishPictureLoads();
    EXPECT_EQ(setup().txtImageX.text(), shownPixels(fake.pictureOf(photo)->widthHiMetric));
}

// A greyed box of the file counts as its setting says, and stays greyed through the dialog's
// Close and the Save after it.
TEST_F(ClockWindowTest, AGreyedBoxOfTheFileStaysGreyedInTheDialogAndTheFile) {
    writeSettings("[Settings]\nchkDateDisplay=1\nchkDateYear=2\nchkTimeSeconds=2\n");
    start();
    EXPECT_EQ(text(), "07.08.99 14:05:09");

    apply([](SetupDialog& s) {
        EXPECT_EQ(s.chkDateYear.value(), CheckState::greyed);
        EXPECT_EQ(s.chkTimeSeconds.value(), CheckState::greyed);
    });
    setup().show(settings());
    setup().cmdSave.onClick();

    EXPECT_EQ(text(), "07.08.99 14:05:09");
    EXPECT_EQ(setup().chkDateYear.value(), CheckState::greyed);
    const std::string saved = get("settings.ini");
    EXPECT_NE(saved.find("\nchkDateYear=2\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nchkTimeSeconds=2\n"), std::string::npos) << saved;
}

TEST_F(ClockWindowTest, AGreyedDraggingOrAutoSizeBoxCountsAsOff) {
    start();
    apply([](SetupDialog& s) {
        s.chkClkDragging.setValue(2);
        s.chkClkAutoSize.setValue(2);
        s.txtClkWidth.setText("200");
    });
    EXPECT_EQ(window(), (Rect{400, 0, 200, 19})); // sized by the boxes, not by the text
    clock->mouseDown(MouseButton::Left, 10, 5);
    clock->mouseMove(60, 25);
    EXPECT_EQ(window(), (Rect{400, 0, 200, 19}));
}

} // namespace
} // namespace horvane
