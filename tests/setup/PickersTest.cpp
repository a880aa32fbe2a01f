/*
 * Drives the setup dialog's colour, font and picture pickers by calling their click handlers, with
 * each dialog's answer queued beforehand in the fake platform; with no answer queued, a dialog
 * changes nothing, as a cancelled one does. Picture loads stay pending in the fake until
 * finishPictureLoads runs them, so a test can look at the dialog while a load is still under way.
 * Cosmetics takes a snapshot of every control the pickers may touch, so one comparison shows that
 * only the expected control changed.
 */
#include "setup/SetupDialog.h"

// The appearance pickers of the setup dialog, driven through their click events with scripted
// answers of the fake common dialogs. Pictures exist only in the fake loader; no file is touched.

#include "support/FakePlatform.h"
#include "support/ProgramStub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace horvane {
namespace {

// The exact filter the picture dialog must receive: pairs of a description and its patterns,
// joined by bars, with all known formats first and all files last.
const char* const pictureFilter =
    "All File Formats|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.wmf;*.emf;*.ico;*.cur|Bitmap "
    "Images (*.bmp;*.dib)|*.bmp;*.dib|GIF Images (*.gif)|*.gif|JPEG Images "
    "(*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|PNG Images (*.png)|*.png|Meta Files "
    "(*.wmf;*.emf)|*.wmf;*.emf|Icons (*.ico;*.cur)|*.ico;*.cur|All Files (*.*)|*.*";

// Everything the pickers may change.
struct Cosmetics {
    // The colour fields are the swatches' back colours, in the order cosmeticsOf reads them.
    Colour background;
    Colour border;
    Colour text;
    FontSpec font;
    std::string fontCaption;
    // The picture box's tag holds the path of the picked file, set even while the picture is still
    // loading.
    std::string tag;
    // Under the defaulted equality this compares by pointer, so two snapshots match only if they
    // hold the same loaded picture object.
    std::shared_ptr<const Picture> picture;
    // Width and height are the texts of the size boxes, not numbers, so "0" and "" differ.
    std::string width;
    std::string height;
    // Memberwise comparison in declaration order, which lets a test change one field of a snapshot
    // and compare the whole.
    bool operator==(const Cosmetics&) const = default;
};

// The initialiser order must match the field order of Cosmetics, or values land in the wrong
// fields.
Cosmetics cosmeticsOf(const SetupDialog& s) {
    return {s.lblBGColor.backColour(), s.lblBdrColor.backColour(), s.lblTextColor.backColour(),
            s.lblTextFont.font(),      s.lblTextFont.caption(),    s.imgBGImage.tag(),
            s.imgBGImage.picture(),    s.txtImageX.text(),         s.txtImageY.text()};
}

// The dialog is declared last because it is built from the fake, state, place and program members;
// members are built in declaration order, so moving it up would hand it unbuilt objects.
class PickersTest : public ::testing::Test {
protected:
    // Shows the picture through the picker, as the user would.
    void choosePicture(const std::string& path) {
        // The path is queued before the click so the file dialog answers with it; finishing the
        // loads afterwards makes the picture and sizes show before the test checks them.
        fake.fileAnswers.push_back(path);
        setup.imgBGImage.onClick();
        fake.finishPictureLoads();
    }

    FakePlatform fake;
    ProgramState state;
    SettingsPlace place;
    ProgramStub program;
    SetupDialog setup{fake, state, place, program};
};

TEST_F(PickersTest, CancelledDialogsChangeNothing) {
    fake.pictures["/pics/sky.bmp"] = {64, 32};
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with picture" : "without picture");
        if (withPicture) {
            choosePicture("/pics/sky.bmp");
        }
        for (Control* clicked : std::initializer_list<Control*>{
                 &setup.lblBGColor, &setup.lblBdrColor, &setup.lblTextColor, &setup.lblTextFont,
                 &setup.imgBGImage}) {
            SCOPED_TRACE(clicked->name());
            const Cosmetics before = cosmeticsOf(setup);

            clicked->onClick();

            EXPECT_EQ(cosmeticsOf(setup), before);
        }
    }
    // Worked counts: three swatches in each of two rounds make 6 colour requests, and one font
    // request per round makes 2; the file dialog is asked 3 times, once cancelled in each round
    // and once by choosePicture.
    EXPECT_EQ(fake.colourRequests.size(), 6u);
    EXPECT_EQ(fake.fontRequests.size(), 2u);
    EXPECT_EQ(fake.fileRequests.size(), 3u);
}

// Each swatch's request must start at that swatch's current colour, and the answer changes only
// that swatch's field of the snapshot.
TEST_F(PickersTest, ColourSwatchStartsAtItsColourAndTakesTheChoice) {
    const struct {
        Label& swatch;
        Colour Cosmetics::*shown;
        Colour chosen;
    } cases[] = {
        {setup.lblBGColor, &Cosmetics::background, 0x0000FF},
        {setup.lblBdrColor, &Cosmetics::border, 0x00FF00},
        {setup.lblTextColor, &Cosmetics::text, 0xFF0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swatch.name());
        const Colour start = c.swatch.backColour();
        Cosmetics expected = cosmeticsOf(setup);
        // A pointer to member picks the one field of the expected snapshot that this swatch should
        // change.
        expected.*c.shown = c.chosen;
        fake.colourAnswers.push_back(c.chosen);

        c.swatch.onClick();

        EXPECT_EQ(fake.colourRequests.back(), start);
        EXPECT_EQ(cosmeticsOf(setup), expected);
    }
}

// The request carries the current font, MS Serif bold at size 12; the answer sets underline, yet
// the sample keeps it off while taking name, bold, italic and the fractional size.
TEST_F(PickersTest, FontSampleTakesNameBoldItalicAndSizeButNoUnderline) {
    fake.fontAnswers.push_back(FontSpec{"Arial", false, true, 10.5, true});

    setup.lblTextFont.onClick();

    ASSERT_EQ(fake.fontRequests.size(), 1u);
    EXPECT_EQ(fake.fontRequests[0], (FontSpec{"MS Serif", true, false, 12, false}));
    EXPECT_EQ(setup.lblTextFont.font(), (FontSpec{"Arial", false, true, 10.5, false}));
    EXPECT_EQ(setup.lblTextFont.caption(), "Date & Time Font Style");
}

// A picture measures pixels x 2540 / 96 hundredths of a millimetre, rounded half away from
// zero, and the boxes divide that by 26.455555, a little less than 2540/96: from a few thousand
// pixels on they show one more than the bitmap has (4607 gives 121894, shown as 4608).
TEST_F(PickersTest, SizeBoxesShowThePictureSize) {
    const struct {
        double width;
        double height;
        const char* shownWidth;
        const char* shownHeight;
    } cases[] = {
        {640, 480, "640", "480"},         {1, 1, "1", "1"},
        {4000, 5000, "4000", "5001"},     {4607, 36, "4608", "36"},
        {10000, 10000, "10001", "10001"},
    };
    std::string previous;
    for (const auto& c : cases) {
        // std::to_string of a double gives six decimals, so the paths read like
        // "/pics/640.000000.bmp", and each case gets its own picture.
        const std::string path = "/pics/" + std::to_string(c.width) + ".bmp";
        SCOPED_TRACE(path);
        fake.pictures[path] = {c.width, c.height};

        choosePicture(path);

        const FileDialogRequest& request = fake.fileRequests.back();
        EXPECT_EQ(request.title, "Browse for Background...");
        EXPECT_EQ(request.filter, pictureFilter);
        EXPECT_EQ(request.filterIndex, 0);
        // The dialog opens at the previously picked file, and at an empty name before the first
        // pick.
        EXPECT_EQ(request.fileName, previous);
        ASSERT_NE(setup.imgBGImage.picture(), nullptr);
        EXPECT_EQ(setup.imgBGImage.picture()->path, path);
        EXPECT_EQ(setup.imgBGImage.tag(), path);
        EXPECT_EQ(setup.txtImageX.text(), c.shownWidth);
        // Worked height 5000: 5000 x 2540 / 96 = 132291.67, rounded to 132292; divided by
        // 26.455555 that is about 5000.54, shown rounded as 5001.
        EXPECT_EQ(setup.txtImageY.text(), c.shownHeight);
        previous = path;
    }
}

// The second path has no entry in the fake's pictures, so its load fails and the background is
// cleared; the next dialog then opens with an empty file name.
TEST_F(PickersTest, UnloadableFileClearsTheBackground) {
    fake.pictures["/pics/sky.bmp"] = {64, 32};
    choosePicture("/pics/sky.bmp");

    choosePicture("/pics/notes.txt");

    EXPECT_EQ(setup.imgBGImage.picture(), nullptr);
    EXPECT_EQ(setup.imgBGImage.tag(), "");
    EXPECT_EQ(setup.txtImageX.text(), "0");
    EXPECT_EQ(setup.txtImageY.text(), "0");
    setup.imgBGImage.onClick();
    EXPECT_EQ(fake.fileRequests.back().fileName, "");
}

// While a picked picture loads, the box names it and shows no picture; picking another, or
// Clear Background, drops that load, so a late picture never overwrites a newer choice.
TEST_F(PickersTest, ALaterChoiceDropsThePictureStillLoading) {
    fake.pictures["/pics/sky.bmp"] = {64, 32};
    fake.pictures["/pics/sea.bmp"] = {640, 480};
    fake.fileAnswers = {"/pics/sky.bmp", "/pics/sea.bmp", "/pics/sky.bmp"};

    // The first pick only starts a load, so the box already names sky.bmp but holds no picture and
    // the width box still says 0.
    setup.imgBGImage.onClick();
    EXPECT_EQ(setup.imgBGImage.tag(), "/pics/sky.bmp");
    EXPECT_EQ(setup.imgBGImage.picture(), nullptr);
    EXPECT_EQ(setup.txtImageX.text(), "0");
    setup.imgBGImage.onClick();
    // Only one load completes, the one for sea.bmp: the second pick dropped the load of sky.bmp.
    EXPECT_EQ(fake.finishPictureLoads(), 1);
    ASSERT_NE(setup.imgBGImage.picture(), nullptr);
    EXPECT_EQ(setup.imgBGImage.picture()->path, "/pics/sea.bmp");
    EXPECT_EQ(setup.txtImageX.text(), "640");

    // A third pick starts a new load of sky.bmp, and Clear Background drops it, so no load is left
    // to overwrite the cleared box.
    setup.imgBGImage.onClick();
    setup.cmdClearBG.onClick();
    EXPECT_EQ(fake.picturesLoading(), 0);
    EXPECT_EQ(setup.imgBGImage.tag(), "");
    EXPECT_EQ(setup.imgBGImage.picture(), nullptr);
}

// Run without and then with a picture: either way, only the tag, the picture and the two size
// texts change.
TEST_F(PickersTest, ClearBackgroundEmptiesPictureAndSizes) {
    fake.pictures["/pics/sky.bmp"] = {64, 32};
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with picture" : "without picture");
        if (withPicture) {
            choosePicture("/pics/sky.bmp");
        }
        Cosmetics expected = cosmeticsOf(setup);
        expected.tag = "";
        expected.picture = nullptr;
        expected.width = "0";
        expected.height = "0";

        setup.cmdClearBG.onClick();

        EXPECT_EQ(cosmeticsOf(setup), expected);
    }
}

} // namespace
} // namespace horvane
