#include "settings/SettingsFile.h"

// Save, Reset, Load and the exit's save through the setup dialog, on real files in a fresh
// temporary directory that serves as start and settings directory. The platform is the fake one.

#include "platform/WholeFile.h"
#include "program/BootstrapFile.h"
#include "setup/frmSetup.h"
#include "support/FakePlatform.h"
#include "support/OtherSettings.h"
#include "support/SavedSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace horvane {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, std::string>;

std::string flag(bool value) {
    return value ? "True" : "False";
}

std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The controls' values by their settings' keys, plus what the dialog shows for them (keys with a
// dot). Which settings the file holds is the settings table's: the tests compare files for that.
Values valuesOf(const frmSetup& s) {
    Values v;
    for (const TextBox* t : {&s.txtClkWidth, &s.txtClkHeight, &s.txtClkXPos, &s.txtClkYPos,
                             &s.txtClkBorder, &s.txtBMTTime}) {
        v[t->name()] = t->text();
    }
    for (const CheckBox* c : {&s.chkDateDisplay, &s.chkDateDay, &s.chkDateMonth, &s.chkDateYear,
                              &s.chkTimeDisplay, &s.chkTimeSeconds, &s.chkTimeMinutes,
                              &s.chkTimeHours, &s.chkClkDragging, &s.chkClkAutoSize}) {
        v[c->name()] = std::to_string(c->value());
    }
    for (const Label& l : s.lblDateLS) {
        v[l.name()] = l.tag();
        v[l.name() + ".shown"] = l.caption() + " " + std::to_string(l.backColour());
    }
    v["lblTextAlign"] = std::to_string(static_cast<int>(s.lblTextAlign.alignment()));
    v["lblTextAlign.shown"] = s.lblTextAlign.caption();
    v["lblDTOrder"] = s.lblDTOrder.tag();
    v["lblDTOrder.shown"] = s.lblDTOrder.caption();
    for (const Label* l : {&s.lblBGColor, &s.lblBdrColor, &s.lblTextColor}) {
        v[l->name()] = std::to_string(l->backColour());
    }
    v["imgBGImage"] = s.imgBGImage.tag();
    v["imgBGImage.picture"] = s.imgBGImage.picture() ? s.imgBGImage.picture()->path : "none";
    v["txtImageX.shown"] = s.txtImageX.text();
    v["txtImageY.shown"] = s.txtImageY.text();
    v["sizeBoxes.enabled"] = flag(s.txtClkWidth.enabled()) + " " + flag(s.txtClkHeight.enabled());
    const FontSpec& font = s.lblTextFont.font();
    v["lblTextFontName"] = font.name;
    v["lblTextFontBold"] = flag(font.bold);
    v["lblTextFontItalic"] = flag(font.italic);
    v["lblTextFontSize"] = number(font.size);
    for (const MenuItem* m : {&s.mnu12Hour, &s.mnu24Hour, &s.mnuAlwaysOnTop, &s.mnuAlwaysOnBottom,
                              &s.mnuAltDate, &s.mnuiTime, &s.mnuUSDate, &s.mnuSaveOnExit}) {
        v[m->name()] = flag(m->checked());
    }
    return v;
}

// Gives every stored setting another value, with a picture the fake loads.
void changeEverySetting(frmSetup& s, FakePlatform& fake, const std::string& picture) {
    giveEverySettingAnotherValue(s, picture);
    fake.pictures[picture] = {320, 200};
    s.imgBGImage.setPicture(fake.pictureOf(picture));
    showImageSize(s);
}

// The file Save writes with every setting at its default, as the files already out there hold it
// but for the BMT offset, which is empty now until the user types one.
std::string defaultsFile(const std::string& saveOnExit) {
    return "[Layout]\ntxtClkWidth=75\ntxtClkHeight=19\ntxtClkXPos=400\ntxtClkYPos=0\n"
           "txtClkBorder=1\n"
           "[Settings]\nchkDateDisplay=0\nchkDateDay=1\nchkDateMonth=1\nchkDateYear=1\n"
           "chkTimeDisplay=1\nchkTimeSeconds=1\nchkTimeMinutes=1\nchkTimeHours=1\n"
           "lblDateLS0=0\nlblDateLS1=0\nlblDateLS2=0\nchkClkDragging=1\nchkClkAutoSize=0\n"
           "txtBMTTime=\n"
           "[Cosmetics]\nlblTextAlign=2\nlblDTOrder=0\nlblBGColor=0\nlblBdrColor=5127726\n"
           "lblTextColor=8480848\nimgBGImage=\nlblTextFontName=MS Serif\nlblTextFontBold=True\n"
           "lblTextFontItalic=False\nlblTextFontSize=12\n"
           "[Popups]\nmnu12Hour=False\nmnu24Hour=True\nmnuAlwaysOnTop=True\n"
           "mnuAlwaysOnBottom=False\nmnuAltDate=True\nmnuiTime=False\nmnuUSDate=False\n"
           "mnuSaveOnExit=" +
           saveOnExit + "\n";
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.appVersion = "v1.00";
        place.iniPath = dir;
        place.iniFile = "settings.ini";
        place.recordChoice = [this] { return BootstrapFile(dir).recordFirstClock(place); };
    }

    std::string settingsFile() const { return dir + "settings.ini"; }

    static void put(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    static std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Checks that the settings file is as Save writes it, holding every setting of the settings
    // table in the table's order, and that the settings `pinned` names hold its texts in its
    // order. A setting it does not name, such as one added later, may hold any text here.
    ::testing::AssertionResult fileHolds(const std::string& pinned) {
        const std::string text = get(settingsFile());
        const std::optional<std::vector<SavedSetting>> saved = parseSavedSettings(text);
        if (!saved || savedSettingsText(*saved) != text) {
            return ::testing::AssertionFailure() << "not a file as Save writes it:\n" << text;
        }
        if (namesOf(*saved) != settingNames(setup)) {
            return ::testing::AssertionFailure() << "not the settings of the table:\n" << text;
        }
        const std::vector<SavedSetting> expected = parseSavedSettings(pinned).value();
        std::size_t next = 0;
        for (const SavedSetting& setting : *saved) {
            if (next == expected.size() || setting.section != expected[next].section ||
                setting.key != expected[next].key) {
                continue;
            }
            if (setting.value != expected[next].value) {
                return ::testing::AssertionFailure()
                       << setting.key << "=" << setting.value << " where " << expected[next].value
                       << " belongs:\n"
                       << text;
            }
            ++next;
        }
        if (next < expected.size()) {
            return ::testing::AssertionFailure()
                   << "[" << expected[next].section << "] " << expected[next].key
                   << " is missing or out of order:\n"
                   << text;
        }
        return ::testing::AssertionSuccess();
    }

    // What Save writes now, setting by setting.
    std::vector<SavedSetting> saveAndRead() {
        setup.settingsFile.save();
        return parseSavedSettings(get(settingsFile())).value_or(std::vector<SavedSetting>{});
    }

    void resetFrom(const std::string& text) {
        put(settingsFile(), text);
        setup.settingsFile.reset();
        fake.finishPictureLoads();
    }

    TempFolder folder;
    const std::string dir = folder.slashed();
    FakePlatform fake;
    ProgramState state;
    SettingsPlace place;
    frmSetup setup{fake, state, place};
};

TEST_F(SettingsFileTest, SaveIntoMissingFileWritesTheDefaultsInOrder) {
    setup.settingsFile.save();

    EXPECT_TRUE(fileHolds(defaultsFile("False")));
    EXPECT_EQ(place.iniFilePath, settingsFile());
}

// An empty offset stays empty through Reset and Save, and a typed one, such as the -8 that every
// file saved before held, comes back as it was: the file is the same to the byte.
TEST_F(SettingsFileTest, TheBmtOffsetComesBackFromResetAndSaveAsTheFileHeldIt) {
    for (const char* offset : {"", "-8", "5"}) {
        SCOPED_TRACE(offset);
        setup.txtBMTTime.setText(offset);
        setup.settingsFile.save();
        const std::string before = get(settingsFile());
        ASSERT_NE(before.find(std::string("\ntxtBMTTime=") + offset + "\n"), std::string::npos);
        setup.txtBMTTime.setText("7");

        setup.settingsFile.reset();
        setup.settingsFile.save();

        EXPECT_EQ(setup.txtBMTTime.text(), offset);
        EXPECT_EQ(get(settingsFile()), before);
    }
}

TEST_F(SettingsFileTest, SaveThenResetRestoresEverySetting) {
    const std::vector<SavedSetting> defaults = saveAndRead();
    changeEverySetting(setup, fake, dir + "sky.bmp");
    const Values shown = valuesOf(setup);
    const std::vector<SavedSetting> saved = saveAndRead();
    const std::string savedText = get(settingsFile());
    ASSERT_EQ(namesOf(saved), settingNames(setup));
    ASSERT_EQ(namesOf(defaults), settingNames(setup));
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_NE(saved[i].value, defaults[i].value)
            << saved[i].key << " keeps its default, so it would pass without being read; "
            << "give it another value in giveEverySettingAnotherValue";
    }

    FakePlatform otherFake;
    otherFake.pictures = fake.pictures;
    SettingsPlace otherPlace = place;
    frmSetup fresh(otherFake, state, otherPlace);
    fresh.settingsFile.reset();
    otherFake.finishPictureLoads();

    EXPECT_EQ(valuesOf(fresh), shown);
    fresh.settingsFile.save();
    EXPECT_EQ(get(settingsFile()), savedText);
}

TEST_F(SettingsFileTest, FontSizeIsStoredWholeHalvesToEven) {
    const struct {
        double size;
        const char* stored;
    } cases[] = {{8.25, "8"}, {10.5, "10"}, {13.5, "14"}, {12.75, "13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        setup.lblTextFont.setFont({"Arial", true, false, c.size});
        setup.settingsFile.save();
        EXPECT_NE(get(settingsFile()).find(std::string("\nlblTextFontSize=") + c.stored + "\n"),
                  std::string::npos);
        setup.lblTextFont.setFont({"Arial", true, false, 99});

        setup.settingsFile.reset();

        EXPECT_EQ(number(setup.lblTextFont.font().size), c.stored);
    }
}

// A missing picture or zone key means none: no picture, the system's zone.
TEST_F(SettingsFileTest, ResetOfAFileWithoutAKeyKeepsItsControlButDropsThePictureAndZone) {
    changeEverySetting(setup, fake, dir + "sky.bmp");
    Values expected = valuesOf(setup);
    expected["txtClkWidth"] = "80";
    expected["imgBGImage"] = "";
    expected["imgBGImage.picture"] = "none";
    expected["txtImageX.shown"] = "0";
    expected["txtImageY.shown"] = "0";
    std::vector<SavedSetting> expectedSaved = saveAndRead();
    for (SavedSetting& setting : expectedSaved) {
        if (setting.key == "txtClkWidth") {
            setting.value = "80";
        } else if (setting.key == "imgBGImage" || setting.key == "TimeZone") {
            setting.value = "";
        }
    }

    resetFrom("[Layout]\ntxtClkWidth=80\n");

    EXPECT_EQ(valuesOf(setup), expected);
    EXPECT_EQ(savedSettingsText(saveAndRead()), savedSettingsText(expectedSaved));
}

TEST_F(SettingsFileTest, ResetWithoutAFileKeepsTheFractionOfTheFontSize) {
    setup.lblTextFont.setFont({"Arial", true, false, 8.25});

    setup.settingsFile.reset();

    EXPECT_EQ(setup.lblTextFont.font().size, 8.25);
    EXPECT_FALSE(fs::exists(settingsFile()));
}

// Each case first reads `before`, then `stored`: a text that does not convert must leave the
// value read before, not some default.
TEST_F(SettingsFileTest, ResetConvertsEachStoredText) {
    // A file's name is taken whole: cut, it would name another file.
    const std::string longPicture = "/" + std::string(250, 'p') + ".bmp";
    const struct {
        const char* section;
        const char* key;
        const char* before;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"Layout", "txtClkWidth", "80", "12abc", "12abc"},
        {"Layout", "txtClkWidth", "80", std::string(200, '9'), std::string(127, '9')},
        {"Settings", "txtBMTTime", "3", "", ""},
        {"Settings", "chkDateYear", "0", "2", "2"},
        {"Settings", "chkDateYear", "0", "1.5", "2"},
        {"Settings", "chkDateYear", "0", "2.5", "2"},
        {"Settings", "chkDateYear", "2", "0.5", "0"},
        {"Settings", "chkDateYear", "2", "word", "2"},
        {"Settings", "chkDateYear", "2", "7", "2"},
        {"Settings", "chkDateYear", "2", "-1", "2"},
        {"Settings", "chkDateYear", "2", "", "2"},
        {"Settings", "lblDateLS2", "1", "LONG", "LONG"},
        {"Cosmetics", "lblTextAlign", "0", "1", "1"},
        {"Cosmetics", "lblTextAlign", "0", "1.5", "2"},
        {"Cosmetics", "lblTextAlign", "1", "3", "1"},
        {"Cosmetics", "lblBGColor", "5", "16777215", "16777215"},
        {"Cosmetics", "lblBGColor", "5", "255.5", "256"},
        {"Cosmetics", "lblBGColor", "5", "16777216", "5"},
        {"Cosmetics", "lblBGColor", "5", "-1", "5"},
        {"Cosmetics", "lblBGColor", "5", "&HFF", "5"},
        {"Cosmetics", "lblTextFontName", "Arial", "", ""},
        {"Cosmetics", "lblTextFontName", "Arial", std::string(200, 'F'), std::string(127, 'F')},
        {"Cosmetics", "imgBGImage", "/p.bmp", longPicture, longPicture},
        {"Cosmetics", "lblTextFontSize", "9", "10.5", "10.5"},
        {"Cosmetics", "lblTextFontSize", "9", "999", "999"},
        {"Cosmetics", "lblTextFontSize", "9", "0", "9"},
        {"Cosmetics", "lblTextFontSize", "9", "-3", "9"},
        {"Cosmetics", "lblTextFontSize", "9", "1000", "9"},
        {"Cosmetics", "lblTextFontSize", "9", "big", "9"},
        {"Cosmetics", "lblTextFontBold", "False", "tRuE", "True"},
        {"Cosmetics", "lblTextFontItalic", "True", "FALSE", "False"},
        {"Popups", "mnuiTime", "True", "0", "False"},
        {"Popups", "mnuiTime", "False", "5", "True"},
        {"Popups", "mnuiTime", "False", "-0.5", "True"},
        {"Popups", "mnuiTime", "True", "yes", "True"},
        {"Popups", "mnuiTime", "True", "", "True"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        const std::string line = std::string("[") + c.section + "]\n" + c.key + "=";
        resetFrom(line + c.before + "\n");
        ASSERT_EQ(valuesOf(setup).at(c.key), c.before);

        resetFrom(line + c.stored + "\n");

        EXPECT_EQ(valuesOf(setup).at(c.key), c.expected);
    }
}

// The rows run in order on one dialog, so each starts from what the row before showed.
TEST_F(SettingsFileTest, ResetRedrawsTheLabelsThatShowASetting) {
    const std::function<Label&(frmSetup&)> month = [](frmSetup& s) -> Label& {
        return s.lblDateLS[1];
    };
    const std::function<Label&(frmSetup&)> alignment = [](frmSetup& s) -> Label& {
        return s.lblTextAlign;
    };
    const std::function<Label&(frmSetup&)> order = [](frmSetup& s) -> Label& {
        return s.lblDTOrder;
    };
    const struct {
        const char* file;
        const std::function<Label&(frmSetup&)>& label;
        const char* caption;
        Colour colour;
    } rows[] = {
        {"[Settings]\nlblDateLS1=1\n", month, "LONG", longColour},
        {"[Settings]\nlblDateLS1=x\n", month, "SHORT", shortColour},
        {"[Settings]\nlblDateLS1=1\n", month, "LONG", longColour},
        {"[Settings]\nlblDateLS1=\n", month, "SHORT", shortColour},
        {"[Cosmetics]\nlblTextAlign=0\n", alignment, "Left", longColour},
        {"[Cosmetics]\nlblTextAlign=1\n", alignment, "Right", longColour},
        {"[Cosmetics]\nlblTextAlign=2\n", alignment, "Center", longColour},
        {"[Cosmetics]\nlblDTOrder=1\n", order, "Date\r\nTime", longColour},
        {"[Cosmetics]\nlblDTOrder=2\n", order, "Time     Date", longColour},
        {"[Cosmetics]\nlblDTOrder=3\n", order, "Time\r\nDate", longColour},
        {"[Cosmetics]\nlblDTOrder=7\n", order, "Time\r\nDate", longColour},
        {"[Cosmetics]\nlblDTOrder=0\n", order, "Date     Time", longColour},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);

        resetFrom(row.file);

        const Label& label = row.label(setup);
        EXPECT_EQ(label.caption(), row.caption);
        EXPECT_EQ(label.backColour(), row.colour);
    }
    EXPECT_EQ(setup.lblDTOrder.tag(), "0");
    EXPECT_EQ(setup.lblDateLS[0].caption(), "SHORT");
    EXPECT_EQ(setup.lblDateLS[2].caption(), "SHORT");
}

TEST_F(SettingsFileTest, ResetRunsTheAutoSizeHandlerOnlyWhenTheValueChanges) {
    const struct {
        std::int16_t before;
        bool boxesBefore;
        const char* stored;
        bool boxesAfter;
    } cases[] = {
        {0, true, "1", false}, {1, false, "0", true},  {1, false, "2", true},
        {1, true, "1", true},  {0, false, "0", false}, {1, false, "word", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + c.stored);
        setup.chkClkAutoSize.setValue(c.before);
        setup.txtClkWidth.setEnabled(c.boxesBefore);
        setup.txtClkHeight.setEnabled(c.boxesBefore);

        resetFrom(std::string("[Settings]\nchkClkAutoSize=") + c.stored + "\n");

        EXPECT_EQ(setup.txtClkWidth.enabled(), c.boxesAfter);
        EXPECT_EQ(setup.txtClkHeight.enabled(), c.boxesAfter);
    }
}

TEST_F(SettingsFileTest, ResetLetsOppositeMenuItemsBothBeChecked) {
    resetFrom("[Popups]\nmnu12Hour=True\nmnu24Hour=True\nmnuAltDate=False\n");

    EXPECT_TRUE(setup.mnu12Hour.checked());
    EXPECT_TRUE(setup.mnu24Hour.checked());
    EXPECT_FALSE(setup.mnuAltDate.checked());
    EXPECT_FALSE(setup.mnuUSDate.checked());
}

TEST_F(SettingsFileTest, ResetLoadsTheBackgroundPictureNamedByTheFile) {
    const std::string sky = dir + "sky.bmp";
    const std::string gone = dir + "deleted.bmp";
    fake.pictures[sky] = {640, 480};
    const struct {
        std::string tag;
        const char* picture;
        const char* width;
        const char* height;
    } cases[] = {
        {sky, "sky", "640", "480"},
        {gone, "none", "0", "0"},
        {sky, "sky", "640", "480"},
        {"", "none", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);

        resetFrom("[Cosmetics]\nimgBGImage=" + c.tag + "\n");

        const Values v = valuesOf(setup);
        EXPECT_EQ(v.at("imgBGImage"), c.tag);
        EXPECT_EQ(v.at("imgBGImage.picture"), c.picture == std::string("sky") ? sky : "none");
        EXPECT_EQ(v.at("txtImageX.shown"), c.width);
        EXPECT_EQ(v.at("txtImageY.shown"), c.height);
    }
}

TEST_F(SettingsFileTest, DialogLoadSetsTheTitleAndReadsTheFile) {
    put(settingsFile(), "[Layout]\ntxtClkWidth=90\n");

    setup.load();

    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (settings.ini)");
    EXPECT_EQ(setup.txtClkWidth.text(), "90");
}

TEST_F(SettingsFileTest, LoadRecordsTheChosenFileAndReadsIt) {
    const std::string other = dir + "clocks/";
    fs::create_directory(other);
    put(other + "other.ini", "[Layout]\ntxtClkWidth=222\n[Popups]\nmnuiTime=True\n");
    fake.fileAnswers.push_back(other + "other.ini");

    setup.cmdLoad.onClick();

    ASSERT_EQ(fake.fileRequests.size(), 1u);
    const FileDialogRequest& request = fake.fileRequests[0];
    EXPECT_EQ(request.title, "Browse for INI file...");
    EXPECT_EQ(request.filter, "Text Files (*.ini;*.txt)|*.ini;*.txt");
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_EQ(request.fileName, settingsFile());
    const SettingsPlace& c = place;
    EXPECT_EQ(c.iniPath, other);
    EXPECT_EQ(c.iniFile, "other.ini");
    EXPECT_EQ(c.prevIniPath, dir);
    EXPECT_EQ(c.prevIniFile, "settings.ini");
    EXPECT_EQ(c.iniFilePath, other + "other.ini");
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (other.ini)");
    EXPECT_EQ(get(dir + "horvane.ini"), "[Horvane]\niniPath=" + other + "\niniFile=other.ini\n");
    EXPECT_EQ(setup.txtClkWidth.text(), "222");
    EXPECT_TRUE(setup.mnuiTime.checked());
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(SettingsFileTest, CancelledOrNamelessLoadChangesNothing) {
    setup.showTitle();
    setup.txtClkWidth.setText("123");
    const Values before = valuesOf(setup);
    fake.fileAnswers = {std::nullopt, dir};

    setup.settingsFile.load();
    setup.settingsFile.load();

    EXPECT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_EQ(valuesOf(setup), before);
    EXPECT_EQ(place.iniPath, dir);
    EXPECT_EQ(place.iniFile, "settings.ini");
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (settings.ini)");
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SettingsFileTest, LoadThatFailsWhileReadingGoesBackToTheOldFile) {
    const std::string other = dir + "clocks/";
    fs::create_directory(other);
    const std::string broken = other + "broken.bmp";
    fake.throwingPictures.insert(broken);
    put(other + "other.ini", "[Layout]\ntxtClkWidth=222\n[Cosmetics]\nimgBGImage=" + broken +
                                 "\nlblTextFontName=Arial\n");
    fake.fileAnswers.push_back(other + "other.ini");

    setup.settingsFile.load();

    EXPECT_EQ(place.iniPath, dir);
    EXPECT_EQ(place.iniFile, "settings.ini");
    // What was done before the failure stays done.
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (other.ini)");
    EXPECT_EQ(get(dir + "horvane.ini"), "[Horvane]\niniPath=" + other + "\niniFile=other.ini\n");
    EXPECT_EQ(setup.txtClkWidth.text(), "222");
    EXPECT_EQ(setup.lblTextFont.font().name, "MS Serif");
}

TEST_F(SettingsFileTest, UnloadWithoutSaveOnExitWritesOnlyTheMark) {
    setup.unload();

    EXPECT_EQ(get(settingsFile()), "[Popups]\nmnuSaveOnExit=False\n");
    EXPECT_EQ(place.iniFilePath, settingsFile());
}

TEST_F(SettingsFileTest, UnloadWithSaveOnExitSavesEverySettingAndTheMark) {
    setup.mnuSaveOnExit.setChecked(true);

    setup.unload();

    EXPECT_TRUE(fileHolds(defaultsFile("True")));
}

TEST_F(SettingsFileTest, FailedSaveIsToldOnlyWhenTheUserPressedSave) {
    place.iniPath = dir + "gone/";
    setup.mnuSaveOnExit.setChecked(true);

    setup.cmdSave.onClick();
    setup.unload();

    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(fake.messages[0].title, "Error...");
    EXPECT_NE(fake.messages[0].text.find(dir + "gone/settings.ini"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir + "gone"));

    place.iniPath = dir;
    setup.cmdSave.onClick();
    EXPECT_EQ(fake.messages.size(), 1u);
}

TEST_F(SettingsFileTest, EachCommandReadsItsFileOnce) {
    std::map<std::string, int> reads;
    WholeFile::observeReads([&](const std::string& path) { ++reads[path]; });
    put(settingsFile(), defaultsFile("True"));
    const std::string other = dir + "other.ini";
    put(other, defaultsFile("False"));
    fake.fileAnswers.push_back(other);
    const std::string bootstrap = dir + "horvane.ini";
    const struct {
        const char* command;
        std::function<void()> run;
        std::map<std::string, int> expected;
    } cases[] = {
        {"Reset", [&] { setup.cmdReset.onClick(); }, {{settingsFile(), 1}}},
        {"Save", [&] { setup.cmdSave.onClick(); }, {{settingsFile(), 1}}},
        {"exit with Save on Exit", [&] { setup.unload(); }, {{settingsFile(), 1}}},
        {"Load", [&] { setup.cmdLoad.onClick(); }, {{other, 1}}},
        {"Load again, the bootstrap file now there",
         [&] {
             fake.fileAnswers.push_back(other);
             setup.cmdLoad.onClick();
         },
         {{bootstrap, 1}, {other, 1}}},
    };
    setup.mnuSaveOnExit.setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        reads.clear();
        c.run();
        EXPECT_EQ(reads, c.expected);
    }
    WholeFile::observeReads({});
}

TEST_F(SettingsFileTest, ButtonsRunTheFileCommands) {
    setup.cmdSave.onClick();
    EXPECT_TRUE(fileHolds(defaultsFile("False")));

    setup.txtClkWidth.setText("1");
    setup.cmdReset.onClick();
    EXPECT_EQ(setup.txtClkWidth.text(), "75");

    setup.cmdLoad.onClick();
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_EQ(fake.fileRequests[0].title, "Browse for INI file...");
}

} // namespace
} // namespace horvane
