/*
 * Tests Save, Reset, Load and the exit's save, both through SettingsFile directly and through the
 * setup dialog's buttons. The fixture gives a SetupDialog and a SettingsFile the same
 * SettingsPlace, so a place changed by Load is what both see. Helpers write a file's text and
 * Reset from it, or Save and read back each key's text. valuesOf flattens the dialog into a
 * key-to-text map so whole dialog states compare at once. fileHolds checks that a file is exactly
 * as Save formats it and that chosen settings hold chosen texts. Several tests run their rows in
 * order on one dialog, so each row starts from the state the row before left.
 */
#include "settings/SettingsFile.h"

// Save, Reset, Load and the exit's save through the setup dialog, on real files in a fresh
// temporary directory that serves as start and settings directory. The platform is the fake one.

#include "files/WholeFile.h"
#include "settings/BootstrapFile.h"
#include "setup/SetupDialog.h"
#include "support/FakePlatform.h"
#include "support/OtherSettings.h"
#include "support/ProgramStub.h"
#include "support/SavedSettings.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace horvane {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, std::string>;

// Spelled as the file writes its marks, so values taken from `carried` compare as the file's own
// text.
std::string flag(bool value) {
    return value ? "True" : "False";
}

// Default stream formatting: 12 gives "12" and 8.25 gives "8.25", so a font size read back as 10
// compares equal to the stored text "10".
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The controls' values by their settings' keys, plus what the dialog shows for them (keys with a
// dot). Which settings the file holds is the settings table's: the tests compare files for that.
Values valuesOf(const SetupDialog& s) {
    // Keyed by control name, so two dialogs compare key by key with the map's equality.
    Values v;
    for (const TextBox* t : {&s.txtClkWidth, &s.txtClkHeight, &s.txtClkXPos, &s.txtClkYPos,
                             &s.txtClkBorder, &s.txtBMTTime, &s.txtOpacity, &s.txtCaption}) {
        v[t->name()] = t->text();
    }
    // A check box's state as its number, so a greyed box (2) differs from a checked one (1).
    for (const CheckBox* c :
         {&s.chkDateDisplay, &s.chkDateDay, &s.chkDateMonth, &s.chkDateYear, &s.chkTimeDisplay,
          &s.chkTimeSeconds, &s.chkTimeMinutes, &s.chkTimeHours, &s.chkClkDragging,
          &s.chkClkAutoSize, &s.chkSeeThrough, &s.chkShadow, &s.chkClickThrough}) {
        v[c->name()] = std::to_string(c->value());
    }
    // The tag holds the setting; ".shown" holds caption and colour, so a Reset that changes the
    // tag without redrawing the label fails a comparison.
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
    // The tag may name a file that did not load, so the loaded picture's path is kept apart from
    // the tag, with "none" when there is no picture.
    v["imgBGImage.picture"] = s.imgBGImage.picture() ? s.imgBGImage.picture()->path : "none";
    v["txtImageX.shown"] = s.txtImageX.text();
    v["txtImageY.shown"] = s.txtImageY.text();
    // Both size boxes in one value; ResetGreysTheSizeBoxesExactlyForAnAutoSizedClock checks these
    // two flags directly.
    v["sizeBoxes.enabled"] = flag(s.txtClkWidth.enabled()) + " " + flag(s.txtClkHeight.enabled());
    const FontSpec& font = s.lblTextFont.font();
    v["lblTextFontName"] = font.name;
    v["lblTextFontBold"] = flag(font.bold);
    v["lblTextFontItalic"] = flag(font.italic);
    v["lblTextFontSize"] = number(font.size);
    // Menu marks, zone and Save on Exit are shown by no control; the dialog keeps them in
    // `carried`, so they are read from there.
    const ClockSettings& carried = s.carried;
    v["mnu12Hour"] = flag(carried.hourMarks.hour12);
    v["mnu24Hour"] = flag(carried.hourMarks.hour24);
    v["mnuAlwaysOnTop"] = flag(carried.stackingMarks.onTop);
    v["mnuAlwaysOnBottom"] = flag(carried.stackingMarks.onBottom);
    v["mnuAltDate"] = flag(carried.dateMarks.dayMonth);
    v["mnuiTime"] = flag(carried.internetTime);
    v["mnuUSDate"] = flag(carried.dateMarks.monthDay);
    v["mnuSaveOnExit"] = flag(carried.saveOnExit);
    v["TimeZone"] = carried.timeZone;
    return v;
}

// The file Save writes with every setting at its default, as the files already out there hold it
// but for the BMT offset, which is empty now until the user types one.
std::string defaultsFile(const std::string& saveOnExit) {
    // Only mnuSaveOnExit varies. There is no [Zone] or [Window] section here: fileHolds skips
    // settings its pinned text does not name, so these texts still pin every key they list.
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

// The window's settings at their defaults: a file written before they existed saves the same
// to the byte but for this section, added at its end.
const char* const windowDefaults =
    "[Window]\nSeeThrough=0\nShadow=0\nOpacity=100\nClickThrough=0\nCaption=\n";

std::string withWindowSection(const std::string& text) {
    // Files written before the window settings existed lack "[Window]\n". Save adds the section at
    // the end, so the expected text is the old text with windowDefaults appended.
    return text.find("[Window]\n") == std::string::npos ? text + windowDefaults : text;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // appVersion appears in the dialog's title. Once Load has chosen a file, fileChosen records it
    // through BootstrapFile at dir, which is how horvane.ini comes to exist in the Load tests.
    void SetUp() override {
        state.appVersion = "v1.00";
        place.iniPath = dir;
        place.iniFile = "settings.ini";
        program.fileChosen = [this](const SettingsPlace& chosen) {
            BootstrapFile(dir).recordFirstClock(chosen);
        };
    }

    // The file both the dialog and `file` use until a Load moves the place.
    std::string settingsFile() const { return dir + "settings.ini"; }

    static void put(const std::string& path, const std::string& text) { writeTestFile(path, text); }
    static std::string get(const std::string& path) { return readTestFile(path); }

    // Checks that the settings file is as Save writes it, holding every setting of the settings
    // table in the table's order, and that the settings `pinned` names hold its texts in its
    // order. A setting it does not name, such as one added later, may hold any text here.
    ::testing::AssertionResult fileHolds(const std::string& pinned) {
        // First check: the text must parse, and formatting the parse again must give the same
        // bytes. Anything Save would not write, such as a stray space or a reordered section,
        // fails here.
        const std::string text = get(settingsFile());
        const std::optional<std::vector<SavedSetting>> saved = parseSavedSettings(text);
        if (!saved || savedSettingsText(*saved) != text) {
            return ::testing::AssertionFailure() << "not a file as Save writes it:\n" << text;
        }
        // Every key of the settings table, in the table's order, and no other.
        if (namesOf(*saved) != settingNames()) {
            return ::testing::AssertionFailure() << "not the settings of the table:\n" << text;
        }
        // Precondition: `pinned` must parse, or value() throws. Its entries must form a
        // subsequence of the saved ones.
        const std::vector<SavedSetting> expected = parseSavedSettings(pinned).value();
        std::size_t next = 0;
        // Walks the saved settings in order and matches each against the next pinned one. A
        // setting that is not the next pinned one is skipped, so unnamed keys such as the [Window]
        // keys may hold anything.
        for (const SavedSetting& setting : *saved) {
            if (next == expected.size() || setting.section != expected[next].section ||
                setting.key != expected[next].key) {
                continue;
            }
            // A pinned key found in its place must hold exactly the pinned text.
            if (setting.value != expected[next].value) {
                return ::testing::AssertionFailure()
                       << setting.key << "=" << setting.value << " where " << expected[next].value
                       << " belongs:\n"
                       << text;
            }
            ++next;
        }
        // Pinned entries left over are keys that were missing or appeared before their predecessor
        // and so were skipped past.
        if (next < expected.size()) {
            return ::testing::AssertionFailure()
                   << "[" << expected[next].section << "] " << expected[next].key
                   << " is missing or out of order:\n"
                   << text;
        }
        return ::testing::AssertionSuccess();
    }

    // What Save writes for settings, setting by setting.
    std::vector<SavedSetting> saveAndRead(const ClockSettings& settings) {
        // value_or gives an empty list when Save wrote a broken file, so callers fail on a
        // comparison instead of throwing.
        file.save(settings);
        return parseSavedSettings(get(settingsFile())).value_or(std::vector<SavedSetting>{});
    }

    // The settings a file of this text holds, from current where it lacks a key.
    ClockSettings read(const std::string& text, const ClockSettings& current = {}) {
        // Replaces the whole settings file, then resets with `current` as the source of every key
        // the text lacks. Picture, zone and the window keys are the exceptions, as
        // ResetOfAFileWithoutAKeyKeepsItsValueButDropsThePictureAndZone shows.
        put(settingsFile(), text);
        return file.reset(current);
    }

    // The text Save writes for one key of settings.
    std::string savedText(const ClockSettings& settings, const std::string& key) {
        // Returns the first entry with this key. The "(no key)" text makes a missing key fail with
        // a readable value rather than match an empty one.
        for (const SavedSetting& setting : saveAndRead(settings)) {
            if (setting.key == key) {
                return setting.value;
            }
        }
        return "(no " + key + ")";
    }

    // The dialog's Reset of a file of this text, with its picture loaded.
    void resetFrom(const std::string& text) {
        // finishPictureLoads settles the fake's picture loads, so the picture and image size are
        // final before the caller checks them.
        put(settingsFile(), text);
        setup.cmdReset.onClick();
        fake.finishPictureLoads();
    }

    // Declaration order matters. `dir` reads the folder, so the folder must come first. The dialog
    // takes fake, state, place and program, so they must already exist. `file` shares `place` with
    // the dialog.
    TempFolder folder;
    const std::string dir = folder.slashed();
    FakePlatform fake;
    ProgramState state;
    SettingsPlace place;
    ProgramStub program;
    SetupDialog setup{fake, state, place, program};
    SettingsFile file{place};
};

TEST_F(SettingsFileTest, SaveIntoMissingFileWritesTheDefaultsInOrder) {
    // No file exists yet: Save must create it and record its full path in the place.
    file.save(ClockSettings{});

    EXPECT_TRUE(fileHolds(defaultsFile("False")));
    EXPECT_EQ(place.iniFilePath, settingsFile());
}

// Files as this program has written them, and as users have kept them for years: each reads and
// saves again to the byte, whatever the values it reads into held before, and one written before
// the window's settings gains only their section.
TEST_F(SettingsFileTest, EveryFileTheProgramWritesComesBackToTheByte) {
    // Saving every changed setting gives a file that already holds a [Window] section, so
    // withWindowSection leaves it as it is.
    const std::string sky = dir + "sky.bmp";
    file.save(everySettingChanged(sky));
    const std::string everyOther = get(settingsFile());
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"the defaults", defaultsFile("False") + "[Zone]\nTimeZone=\n"},
        {"the defaults with Save on Exit", defaultsFile("True") + "[Zone]\nTimeZone=\n"},
        {"every setting changed", everyOther},
        {"an older file with a typed offset and a zone",
         "[Layout]\ntxtClkWidth=140\ntxtClkHeight=40\ntxtClkXPos=1700\ntxtClkYPos=12.5\n"
         "txtClkBorder=0\n"
         "[Settings]\nchkDateDisplay=1\nchkDateDay=1\nchkDateMonth=1\nchkDateYear=0\n"
         "chkTimeDisplay=1\nchkTimeSeconds=0\nchkTimeMinutes=1\nchkTimeHours=1\n"
         "lblDateLS0=1\nlblDateLS1=0\nlblDateLS2=1\nchkClkDragging=0\nchkClkAutoSize=1\n"
         "txtBMTTime=-8\n"
         "[Cosmetics]\nlblTextAlign=0\nlblDTOrder=3\nlblBGColor=16777215\nlblBdrColor=0\n"
         "lblTextColor=255\nimgBGImage=/home/me/Pictures/sea.jpg\nlblTextFontName=DejaVu Sans\n"
         "lblTextFontBold=False\nlblTextFontItalic=True\nlblTextFontSize=9\n"
         "[Popups]\nmnu12Hour=True\nmnu24Hour=False\nmnuAlwaysOnTop=False\n"
         "mnuAlwaysOnBottom=True\nmnuAltDate=False\nmnuiTime=True\nmnuUSDate=True\n"
         "mnuSaveOnExit=True\n"
         "[Zone]\nTimeZone=America/St_Johns\n"},
        {"the time server's section among them, a fraction in the offset, neither stacking mark",
         "[Layout]\ntxtClkWidth=75\ntxtClkHeight=19\ntxtClkXPos=400\ntxtClkYPos=0\n"
         "txtClkBorder=1\n"
         "[Settings]\nchkDateDisplay=0\nchkDateDay=1\nchkDateMonth=1\nchkDateYear=1\n"
         "chkTimeDisplay=1\nchkTimeSeconds=1\nchkTimeMinutes=1\nchkTimeHours=1\n"
         "lblDateLS0=0\nlblDateLS1=0\nlblDateLS2=0\nchkClkDragging=1\nchkClkAutoSize=0\n"
         "txtBMTTime=1.5\n"
         "[Cosmetics]\nlblTextAlign=2\nlblDTOrder=0\nlblBGColor=0\nlblBdrColor=5127726\n"
         "lblTextColor=8480848\nimgBGImage=\nlblTextFontName=MS Serif\nlblTextFontBold=True\n"
         "lblTextFontItalic=False\nlblTextFontSize=12\n"
         "[Popups]\nmnu12Hour=False\nmnu24Hour=True\nmnuAlwaysOnTop=False\n"
         "mnuAlwaysOnBottom=False\nmnuAltDate=True\nmnuiTime=False\nmnuUSDate=False\n"
         "mnuSaveOnExit=False\n"
         "[NTPSetup]\ntxtServerName=time.example.org\n"
         "[Zone]\nTimeZone=\n"},
        {"greyed boxes, both hour marks, neither date mark, both stacking marks",
         "[Layout]\ntxtClkWidth=75\ntxtClkHeight=19\ntxtClkXPos=400\ntxtClkYPos=0\n"
         "txtClkBorder=1\n"
         "[Settings]\nchkDateDisplay=2\nchkDateDay=2\nchkDateMonth=1\nchkDateYear=2\n"
         "chkTimeDisplay=1\nchkTimeSeconds=2\nchkTimeMinutes=1\nchkTimeHours=2\n"
         "lblDateLS0=0\nlblDateLS1=0\nlblDateLS2=0\nchkClkDragging=2\nchkClkAutoSize=2\n"
         "txtBMTTime=-8\n"
         "[Cosmetics]\nlblTextAlign=2\nlblDTOrder=0\nlblBGColor=0\nlblBdrColor=5127726\n"
         "lblTextColor=8480848\nimgBGImage=\nlblTextFontName=MS Serif\nlblTextFontBold=True\n"
         "lblTextFontItalic=False\nlblTextFontSize=12\n"
         "[Popups]\nmnu12Hour=True\nmnu24Hour=True\nmnuAlwaysOnTop=True\n"
         "mnuAlwaysOnBottom=True\nmnuAltDate=False\nmnuiTime=False\nmnuUSDate=False\n"
         "mnuSaveOnExit=False\n"
         "[Zone]\nTimeZone=\n"},
    };
    // Each file is read once over defaults and once over every setting changed. A key taken from
    // `before` instead of from the file would therefore show in one of the two runs.
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        for (const ClockSettings& before : {ClockSettings{}, everySettingChanged(sky)}) {
            const ClockSettings settings = read(f.text, before);
            file.save(settings);
            // Save must give the file's bytes back, plus the window section where the file lacked
            // it.
            EXPECT_EQ(get(settingsFile()), withWindowSection(f.text));
            // Reading the original text again must give the settings just saved, so the read is
            // stable.
            EXPECT_EQ(read(f.text, before), settings);
        }
    }
}

// An empty offset stays empty through Reset and Save, and a typed one, such as the -8 that every
// file saved before held, comes back as it was: the file is the same to the byte.
TEST_F(SettingsFileTest, TheBmtOffsetComesBackFromResetAndSaveAsTheFileHeldIt) {
    // An empty stored text means no offset (nullopt), not zero.
    const struct {
        const char* stored;
        std::optional<double> offset;
    } cases[] = {{"", std::nullopt}, {"-8", -8}, {"5", 5}, {"1.5", 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ClockSettings settings;
        settings.bmtOffset = c.offset;
        file.save(settings);
        const std::string before = get(settingsFile());
        // The leading and trailing "\n" match the whole line, so "-8" cannot match inside "-80".
        ASSERT_NE(before.find(std::string("\ntxtBMTTime=") + c.stored + "\n"), std::string::npos);
        ClockSettings other;
        // 7 differs from every case, so a reset that kept the current value instead of reading the
        // file's, empty included, would fail.
        other.bmtOffset = 7;

        const ClockSettings back = file.reset(other);
        file.save(back);

        EXPECT_EQ(back.bmtOffset, c.offset);
        EXPECT_EQ(get(settingsFile()), before);
    }
}

TEST_F(SettingsFileTest, SaveThenResetRestoresEverySetting) {
    const std::vector<SavedSetting> defaults = saveAndRead(ClockSettings{});
    const ClockSettings changed = everySettingChanged(dir + "sky.bmp");
    const std::vector<SavedSetting> saved = saveAndRead(changed);
    const std::string savedText = get(settingsFile());
    ASSERT_EQ(namesOf(saved), settingNames());
    ASSERT_EQ(namesOf(defaults), settingNames());
    // A key equal to its default would pass even if Reset never read it, so every key must differ.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_NE(saved[i].value, defaults[i].value)
            << saved[i].key << " keeps its default, so it would pass without being read; "
            << "give it another value in everySettingChanged";
    }

    // Resetting over defaults means each changed value can only have come from the file.
    const ClockSettings back = file.reset(ClockSettings{});

    EXPECT_EQ(back, changed);
    file.save(back);
    EXPECT_EQ(get(settingsFile()), savedText);
}

TEST_F(SettingsFileTest, FontSizeIsStoredWholeHalvesToEven) {
    const struct {
        double size;
        const char* stored;
    } cases[] = {{8.25, "8"}, {10.5, "10"}, {13.5, "14"}, {12.75, "13"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        ClockSettings settings;
        settings.font = {"Arial", true, false, c.size};
        file.save(settings);
        EXPECT_NE(get(settingsFile()).find(std::string("\nlblTextFontSize=") + c.stored + "\n"),
                  std::string::npos);
        // 99 is in no case, so the size read back must come from the file and not from `settings`.
        settings.font.size = 99;

        EXPECT_EQ(number(file.reset(settings).font.size), c.stored);
    }
}

// A missing picture or zone key means none: no picture, the system's zone. A file without the
// window's settings was written before them: they read as their defaults.
TEST_F(SettingsFileTest, ResetOfAFileWithoutAKeyKeepsItsValueButDropsThePictureAndZone) {
    const ClockSettings changed = everySettingChanged(dir + "sky.bmp");
    // The file names only the width (80). Every other key keeps the changed value, except the
    // picture and zone, which become empty, and the window settings, which return to their
    // defaults.
    ClockSettings expected = changed;
    expected.width = 80;
    expected.picturePath = "";
    expected.timeZone = "";
    const ClockSettings defaults;
    expected.seeThrough = defaults.seeThrough;
    expected.shadow = defaults.shadow;
    expected.opacity = defaults.opacity;
    expected.clickThrough = defaults.clickThrough;
    expected.caption = defaults.caption;

    EXPECT_EQ(read("[Layout]\ntxtClkWidth=80\n", changed), expected);
}

TEST_F(SettingsFileTest, ResetWithoutAFileKeepsTheFractionOfTheFontSize) {
    // The quarter point would be lost if the size went through the file's whole-number form.
    ClockSettings settings;
    settings.font = {"Arial", true, false, 8.25};

    EXPECT_EQ(file.reset(settings).font.size, 8.25);
    // Reset only reads: with no file it must not create one.
    EXPECT_FALSE(fs::exists(settingsFile()));
}

// A text of n characters that each take three bytes: 東京 is Tokyo.
std::string cityTimes(std::size_t n) {
    // Each character is three bytes in UTF-8, so 70 characters are 210 bytes. The Caption case
    // cuts this to 64 characters, not 64 bytes.
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += i % 2 == 0 ? "\u6771" : "\u4eac";
    }
    return text;
}

// Each case first reads `before`, then `stored`, and takes the text Save writes for what it read:
// a text that does not convert must leave the value read before, not some default.
TEST_F(SettingsFileTest, ResetConvertsEachStoredText) {
    // A file's name is taken whole: cut, it would name another file.
    const std::string longPicture = "/" + std::string(250, 'p') + ".bmp";
    // For example, width "12abc" gives 12 and "abc" gives nan; " 1 2.5" reads as 12.5; colour
    // "255.5" gives 256, while "16777216" and "&HFF" keep 5; a 200-letter font name keeps 127
    // letters; the caption keeps 64 characters.
    const struct {
        const char* section;
        const char* key;
        const char* before;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"Layout", "txtClkWidth", "80", "12abc", "12"},
        {"Layout", "txtClkWidth", "80", "abc", "nan"},
        {"Layout", "txtClkXPos", "80", " 1 2.5", "12.5"},
        {"Layout", "txtClkBorder", "1", "-1", "-1"},
        {"Settings", "txtBMTTime", "3", "", ""},
        {"Settings", "txtBMTTime", "3", "  ", ""},
        {"Settings", "txtBMTTime", "3", "13", "13"},
        {"Settings", "txtBMTTime", "3", "-8 hours", "-8"},
        {"Settings", "chkDateYear", "0", "1", "1"},
        {"Settings", "chkDateYear", "0", "2", "2"},
        {"Settings", "chkDateYear", "0", "1.5", "2"},
        {"Settings", "chkDateYear", "0", "2.5", "2"},
        {"Settings", "chkDateYear", "1", "0.5", "0"},
        {"Settings", "chkDateYear", "1", "word", "1"},
        {"Settings", "chkDateYear", "1", "7", "1"},
        {"Settings", "chkDateYear", "1", "-1", "1"},
        {"Settings", "chkDateYear", "1", "", "1"},
        {"Settings", "chkClkAutoSize", "0", "2", "2"},
        {"Settings", "chkDateDisplay", "1", "2", "2"},
        {"Settings", "lblDateLS2", "1", "LONG", "0"},
        {"Settings", "lblDateLS2", "0", "1", "1"},
        {"Cosmetics", "lblTextAlign", "0", "1", "1"},
        {"Cosmetics", "lblTextAlign", "0", "1.5", "2"},
        {"Cosmetics", "lblTextAlign", "1", "3", "1"},
        {"Cosmetics", "lblDTOrder", "1", "3", "3"},
        {"Cosmetics", "lblDTOrder", "1", "7", "1"},
        {"Cosmetics", "lblDTOrder", "1", "", "1"},
        {"Cosmetics", "lblBGColor", "5", "16777215", "16777215"},
        {"Cosmetics", "lblBGColor", "5", "255.5", "256"},
        {"Cosmetics", "lblBGColor", "5", "16777216", "5"},
        {"Cosmetics", "lblBGColor", "5", "-1", "5"},
        {"Cosmetics", "lblBGColor", "5", "&HFF", "5"},
        {"Cosmetics", "lblTextFontName", "Arial", "", ""},
        {"Cosmetics", "lblTextFontName", "Arial", std::string(200, 'F'), std::string(127, 'F')},
        {"Cosmetics", "imgBGImage", "/p.bmp", longPicture, longPicture},
        {"Cosmetics", "lblTextFontSize", "9", "10.5", "10"},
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
        {"Zone", "TimeZone", "Asia/Tokyo", "Mars/Olympus", "Mars/Olympus"},
        {"Window", "SeeThrough", "0", "1", "1"},
        {"Window", "SeeThrough", "1", "0", "0"},
        {"Window", "Shadow", "0", "True", "1"},
        {"Window", "ClickThrough", "1", "word", "1"},
        {"Window", "ClickThrough", "0", "", "0"},
        {"Window", "Opacity", "60", "55", "55"},
        {"Window", "Opacity", "60", "50.5", "50"},
        {"Window", "Opacity", "60", "5", "5"},
        {"Window", "Opacity", "60", "250", "250"},
        {"Window", "Opacity", "60", "-20", "-20"},
        {"Window", "Opacity", "60", "half", "0"},
        {"Window", "Opacity", "60", "1e12", "0"},
        {"Window", "Opacity", "60", "123456789", "1000000"},
        {"Window", "Opacity", "60", "", "100"},
        {"Window", "Caption", "Tokyo", "", ""},
        {"Window", "Caption", "Tokyo", "Lima", "Lima"},
        {"Window", "Caption", "Tokyo", std::string(70, 'c'), std::string(64, 'c')},
        {"Window", "Caption", "Tokyo", cityTimes(70), cityTimes(64)},
        {"Window", "Caption", "Tokyo", "x" + std::string(63, ' ') + "y", "x"},
        {"Window", "Caption", "Tokyo", "New\tYork", "New York"},
    };
    // Each case reads a file that holds only its one key, so `line` carries both the section
    // header and the key.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        const std::string line = std::string("[") + c.section + "]\n" + c.key + "=";
        const ClockSettings before = read(line + c.before + "\n");
        // The case must start from a known value: `before` saved back must give its own text, or
        // the later check proves nothing.
        ASSERT_EQ(savedText(before, c.key), c.before);

        // `before` is the current value, so a text that does not convert shows the earlier value.
        // For example, chkDateYear "word" gives "1", not a default.
        EXPECT_EQ(savedText(read(line + c.stored + "\n", before), c.key), c.expected);
    }
}

// A hand-edited file may grey a box, or set both marks of a pair or neither: the dialog and the
// menu show them so, and Save writes them back as they were.
TEST_F(SettingsFileTest, GreyedBoxesAndPairedMarksShowAndSaveAsWritten) {
    // Value 2 greys a box; five boxes are greyed here.
    const std::string settings = "[Settings]\nchkDateDisplay=2\nchkDateYear=2\nchkTimeSeconds=2\n"
                                 "chkClkDragging=2\nchkClkAutoSize=2\n";
    // Each case sets both marks of each pair or neither, states the dialog's own clicks cannot
    // reach.
    const struct {
        const char* popups;
        bool hour12, hour24, top, bottom, dayMonth, monthDay;
    } cases[] = {
        {"mnu12Hour=True\nmnu24Hour=True\nmnuAlwaysOnTop=True\nmnuAlwaysOnBottom=True\n"
         "mnuAltDate=False\nmnuUSDate=False\n",
         true, true, true, true, false, false},
        {"mnu12Hour=False\nmnu24Hour=False\nmnuAlwaysOnTop=False\nmnuAlwaysOnBottom=False\n"
         "mnuAltDate=True\nmnuUSDate=True\n",
         false, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popups);
        put(settingsFile(), settings + "[Popups]\n" + c.popups);

        setup.cmdReset.onClick();

        for (const CheckBox* box :
             {&setup.chkDateDisplay, &setup.chkDateYear, &setup.chkTimeSeconds,
              &setup.chkClkDragging, &setup.chkClkAutoSize}) {
            EXPECT_EQ(box->value(), CheckState::greyed) << box->name();
        }
        EXPECT_EQ(setup.shownSettings().hourMarks.hour12, c.hour12);
        EXPECT_EQ(setup.shownSettings().hourMarks.hour24, c.hour24);
        EXPECT_EQ(setup.shownSettings().stackingMarks.onTop, c.top);
        EXPECT_EQ(setup.shownSettings().stackingMarks.onBottom, c.bottom);
        EXPECT_EQ(setup.shownSettings().dateMarks.dayMonth, c.dayMonth);
        EXPECT_EQ(setup.shownSettings().dateMarks.monthDay, c.monthDay);

        // Removing the file means the text read afterwards is only what this Save wrote.
        fs::remove(settingsFile());
        setup.cmdSave.onClick();

        const std::string saved = get(settingsFile());
        EXPECT_NE(saved.find("chkDateDisplay=2\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("chkDateYear=2\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("chkTimeSeconds=2\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("chkClkDragging=2\nchkClkAutoSize=2\n"), std::string::npos) << saved;
        // Cuts each mark's whole line, from key through newline, out of the case's text and looks
        // for it after a "\n" in the saved file. For example, "mnu12Hour=True\n" must appear as a
        // complete line.
        for (const char* mark : {"mnu12Hour", "mnu24Hour", "mnuAlwaysOnTop", "mnuAlwaysOnBottom",
                                 "mnuAltDate", "mnuUSDate"}) {
            const std::string line = std::string(mark) + "=";
            const std::size_t at = std::string(c.popups).find(line);
            const std::string written =
                std::string(c.popups).substr(at, std::string(c.popups).find('\n', at) - at + 1);
            EXPECT_NE(saved.find("\n" + written), std::string::npos) << mark << "\n" << saved;
        }
    }
}

// The rows run in order on one dialog, so each starts from what the row before showed.
TEST_F(SettingsFileTest, ResetRedrawsTheLabelsThatShowASetting) {
    // The rows hold references to these functions, so the functions must outlive `rows`; declared
    // first, they do.
    const std::function<Label&(SetupDialog&)> month = [](SetupDialog& s) -> Label& {
        return s.lblDateLS[1];
    };
    const std::function<Label&(SetupDialog&)> alignment = [](SetupDialog& s) -> Label& {
        return s.lblTextAlign;
    };
    const std::function<Label&(SetupDialog&)> order = [](SetupDialog& s) -> Label& {
        return s.lblDTOrder;
    };
    // Row order matters. "x" and an empty text after "1" must redraw SHORT. lblDTOrder=7 does not
    // convert and keeps the 3 of the row before, so it shows that row's "Time\r\nDate".
    const struct {
        const char* file;
        const std::function<Label&(SetupDialog&)>& label;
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
    // The last row set the order back to 0. Date labels 0 and 2 are named by no row and stay
    // SHORT.
    EXPECT_EQ(setup.lblDTOrder.tag(), "0");
    EXPECT_EQ(setup.lblDateLS[0].caption(), "SHORT");
    EXPECT_EQ(setup.lblDateLS[2].caption(), "SHORT");
}

TEST_F(SettingsFileTest, ResetGreysTheSizeBoxesExactlyForAnAutoSizedClock) {
    // "1" greys both boxes; "0" and greyed "2" leave them editable. The repeated "1" proves they
    // grey again after being enabled. "word" does not convert and keeps the 1 of the row before,
    // so they stay greyed.
    const struct {
        const char* stored;
        bool boxesEditable;
    } cases[] = {{"1", false}, {"0", true}, {"2", true}, {"1", false}, {"word", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);

        resetFrom(std::string("[Settings]\nchkClkAutoSize=") + c.stored + "\n");

        EXPECT_EQ(setup.txtClkWidth.enabled(), c.boxesEditable);
        EXPECT_EQ(setup.txtClkHeight.enabled(), c.boxesEditable);
    }
}

TEST_F(SettingsFileTest, ResetLoadsTheBackgroundPictureNamedByTheFile) {
    const std::string sky = dir + "sky.bmp";
    const std::string gone = dir + "deleted.bmp";
    // Only sky is known to the fake, at 640 by 480. deleted.bmp is absent, so it loads no picture.
    fake.pictures[sky] = {640, 480};
    const struct {
        std::string tag;
        const char* picture;
        const char* width;
        // Rows run in order: sky after the failed file proves a picture loads again, and an empty
        // tag clears it to none with sizes 0.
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

TEST_F(SettingsFileTest, TheTitleNamesTheSettingsFileAndResetReadsIt) {
    // The file sets only the width, so a Reset that did not read it would leave the default 75
    // shown.
    put(settingsFile(), "[Layout]\ntxtClkWidth=90\n");

    setup.showTitle();
    setup.cmdReset.onClick();

    // The title shows the app version from SetUp and the place's file name, without its folder.
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (settings.ini)");
    EXPECT_EQ(setup.txtClkWidth.text(), "90");
}

TEST_F(SettingsFileTest, LoadRecordsTheChosenFileAndReadsIt) {
    const std::string other = dir + "clocks/";
    fs::create_directory(other);
    put(other + "other.ini", "[Layout]\ntxtClkWidth=222\n[Popups]\nmnuiTime=True\n");
    // The fake's file dialog answers the next request with this path.
    fake.fileAnswers.push_back(other + "other.ini");

    setup.cmdLoad.onClick();

    ASSERT_EQ(fake.fileRequests.size(), 1u);
    const FileDialogRequest& request = fake.fileRequests[0];
    EXPECT_EQ(request.title, "Browse for INI file...");
    EXPECT_EQ(request.filter, "Text Files (*.ini;*.txt)|*.ini;*.txt");
    EXPECT_EQ(request.filterIndex, 0);
    // The dialog opens at the current settings file.
    EXPECT_EQ(request.fileName, settingsFile());
    const SettingsPlace& c = place;
    EXPECT_EQ(c.iniPath, other);
    EXPECT_EQ(c.iniFile, "other.ini");
    // Load keeps the previous place beside the new one.
    EXPECT_EQ(c.prevIniPath, dir);
    EXPECT_EQ(c.prevIniFile, "settings.ini");
    EXPECT_EQ(c.iniFilePath, other + "other.ini");
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (other.ini)");
    // Written by program.fileChosen from SetUp.
    EXPECT_EQ(get(dir + "horvane.ini"), "[Horvane]\niniPath=" + other + "\niniFile=other.ini\n");
    EXPECT_EQ(setup.txtClkWidth.text(), "222");
    EXPECT_TRUE(setup.shownSettings().internetTime);
    // Load reads the chosen file but writes no settings file.
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(SettingsFileTest, CancelledOrNamelessLoadChangesNothing) {
    setup.showTitle();
    // Changing a box makes any Reset-like read during these Loads visible in `before`.
    setup.txtClkWidth.setText("123");
    const Values before = valuesOf(setup);
    // The first request is cancelled (nullopt). The second answers with a folder, which names no
    // file.
    fake.fileAnswers = {std::nullopt, dir};

    setup.cmdLoad.onClick();
    setup.cmdLoad.onClick();

    EXPECT_EQ(fake.fileRequests.size(), 2u);
    EXPECT_EQ(valuesOf(setup), before);
    EXPECT_EQ(place.iniPath, dir);
    EXPECT_EQ(place.iniFile, "settings.ini");
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (settings.ini)");
    // Neither Load wrote a bootstrap file or a settings file.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(SettingsFileTest, LoadThatFailsWhileReadingGoesBackToTheOldFile) {
    const std::string other = dir + "clocks/";
    fs::create_directory(other);
    const std::string broken = other + "broken.bmp";
    // The fake throws when loading this picture, so the Load fails partway through reading.
    fake.throwingPictures.insert(broken);
    put(other + "other.ini", "[Layout]\ntxtClkWidth=222\n[Cosmetics]\nimgBGImage=" + broken +
                                 "\nlblTextFontName=Arial\n");
    fake.fileAnswers.push_back(other + "other.ini");

    setup.cmdLoad.onClick();

    // The place goes back to the old file even though the steps before the failure are kept.
    EXPECT_EQ(place.iniPath, dir);
    EXPECT_EQ(place.iniFile, "settings.ini");
    // What was done before the failure stays done.
    EXPECT_EQ(setup.title(), "Horvane v1.00 - Setup and Options - (other.ini)");
    EXPECT_EQ(get(dir + "horvane.ini"), "[Horvane]\niniPath=" + other + "\niniFile=other.ini\n");
    EXPECT_EQ(setup.txtClkWidth.text(), "222");
    EXPECT_EQ(setup.lblTextFont.font().name, "Arial");
}

TEST_F(SettingsFileTest, UnloadWithoutSaveOnExitWritesOnlyTheMark) {
    // Without Save on Exit, the exit writes the mark alone into a fresh file and records its path.
    setup.unload(setup.shownSettings());

    EXPECT_EQ(get(settingsFile()), "[Popups]\nmnuSaveOnExit=False\n");
    EXPECT_EQ(place.iniFilePath, settingsFile());
}

TEST_F(SettingsFileTest, UnloadWithSaveOnExitSavesEverySettingAndTheMark) {
    setup.carried.saveOnExit = true;

    setup.unload(setup.shownSettings());

    EXPECT_TRUE(fileHolds(defaultsFile("True")));
}

TEST_F(SettingsFileTest, FailedSaveIsToldOnlyWhenTheUserPressedSave) {
    // The folder "gone" does not exist, so both saves fail.
    place.iniPath = dir + "gone/";
    setup.carried.saveOnExit = true;

    setup.cmdSave.onClick();
    setup.unload(setup.shownSettings());

    // Only the Save button's failure shows a message; the exit's failed save adds none. Neither
    // creates the folder.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(fake.messages[0].title, "Error...");
    EXPECT_NE(fake.messages[0].text.find(dir + "gone/settings.ini"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir + "gone"));

    // With the folder back, Save succeeds and adds no message.
    place.iniPath = dir;
    setup.cmdSave.onClick();
    EXPECT_EQ(fake.messages.size(), 1u);
}

// A Save refused for the file's sake names that reason, not a folder that cannot be written.
TEST_F(SettingsFileTest, SaveIntoAFileOfOtherTextSaysItHoldsNoSettingsOfTheClock) {
    // A file whose text holds no clock settings is refused and left as it was.
    const std::string notes = "[Shopping]\nbread=2\n";
    put(settingsFile(), notes);

    setup.cmdSave.onClick();

    ASSERT_EQ(fake.messages.size(), 1u);
    const std::string& text = fake.messages[0].text;
    EXPECT_NE(text.find(settingsFile()), std::string::npos);
    EXPECT_NE(text.find("holds no settings of a clock"), std::string::npos) << text;
    EXPECT_EQ(text.find("cannot be written"), std::string::npos) << text;
    EXPECT_EQ(get(settingsFile()), notes);
}

TEST_F(SettingsFileTest, EachCommandReadsItsFileOnce) {
    std::map<std::string, int> reads;
    // The hook is static, so it is cleared at the end to keep later tests from counting into this
    // map.
    WholeFile::observeReads([&](const std::string& path) { ++reads[path]; });
    put(settingsFile(), defaultsFile("True"));
    const std::string other = dir + "other.ini";
    put(other, defaultsFile("False"));
    fake.fileAnswers.push_back(other);
    const std::string bootstrap = dir + "horvane.ini";
    // Rows run in order on one dialog. The first Load moves the place to `other`. Its fileChosen
    // writes horvane.ini, which the second Load then reads once along with `other`.
    const struct {
        const char* command;
        std::function<void()> run;
        std::map<std::string, int> expected;
    } cases[] = {
        {"Reset", [&] { setup.cmdReset.onClick(); }, {{settingsFile(), 1}}},
        {"Save", [&] { setup.cmdSave.onClick(); }, {{settingsFile(), 1}}},
        {"exit with Save on Exit",
         [&] { setup.unload(setup.shownSettings()); },
         {{settingsFile(), 1}}},
        {"Load", [&] { setup.cmdLoad.onClick(); }, {{other, 1}}},
        {"Load again, the bootstrap file now there",
         [&] {
             fake.fileAnswers.push_back(other);
             setup.cmdLoad.onClick();
         },
         {{bootstrap, 1}, {other, 1}}},
    };
    // Set first so the exit row saves, and so reads its file.
    setup.carried.saveOnExit = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        reads.clear();
        c.run();
        EXPECT_EQ(reads, c.expected);
    }
    WholeFile::observeReads({});
}

TEST_F(SettingsFileTest, ButtonsRunTheFileCommands) {
    // The first Save creates the file with defaults, which the Reset below restores.
    setup.cmdSave.onClick();
    EXPECT_TRUE(fileHolds(defaultsFile("False")));

    // Changed in the dialog, each control shows the saved value again after Reset.
    const struct {
        const char* key;
        std::function<void()> change;
        const char* saved;
    } controls[] = {
        {"txtClkWidth", [&] { setup.txtClkWidth.setText("1"); }, "75"},
        {"chkSeeThrough", [&] { setup.chkSeeThrough.setValue(CheckState::checked); }, "0"},
        {"chkShadow", [&] { setup.chkShadow.setValue(CheckState::checked); }, "0"},
        {"txtOpacity", [&] { setup.txtOpacity.setText("40"); }, "100"},
        {"chkClickThrough", [&] { setup.chkClickThrough.setValue(CheckState::checked); }, "0"},
        {"txtCaption", [&] { setup.txtCaption.setText("Lima"); }, ""},
    };
    for (const auto& c : controls) {
        c.change();
        // Each change must take effect before Reset, or restoring the saved value would prove
        // nothing.
        EXPECT_NE(valuesOf(setup).at(c.key), c.saved) << c.key;
    }
    setup.cmdReset.onClick();
    for (const auto& c : controls) {
        EXPECT_EQ(valuesOf(setup).at(c.key), c.saved) << c.key;
    }

    // No file answer is queued, so only the request the button makes is checked.
    setup.cmdLoad.onClick();
    ASSERT_EQ(fake.fileRequests.size(), 1u);
    EXPECT_EQ(fake.fileRequests[0].title, "Browse for INI file...");
}

} // namespace
} // namespace horvane
