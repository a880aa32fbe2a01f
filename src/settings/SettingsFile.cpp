#include "settings/SettingsFile.h"

#include "base/CheckState.h"
#include "base/LetterCase.h"
#include "base/NumberText.h"
#include "files/FolderState.h"
#include "files/WholeFile.h"
#include "ini/ProfileFile.h"
#include "ini/ProfileSnapshot.h"
#include "settings/CaptionText.h"
#include "settings/TimeServerFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace horvane {

namespace {

// What a file may hold: alignments 0 to 2, 24-bit colours, and font sizes a window system can
// draw (check marks are CheckState::ofText's). Anything else keeps the value as it was.
constexpr long long maxAlignment = 2;
constexpr long long maxColour = 0xFFFFFF;
constexpr double maxFontSize = 1000;

const char* const layoutSection = "Layout";
const char* const settingsSection = "Settings";
const char* const cosmeticsSection = "Cosmetics";
const char* const popupsSection = "Popups";
const char* const zoneSection = "Zone";
const char* const windowSection = "Window";

// One stored setting: its section and key, the text Save writes for a value, and how a text read
// back goes into the value. A text that does not convert leaves the value as it was. `missing`
// gives the text Reset takes for a missing key when that is not the written text. A value that
// names a file is read whole, since a cut one would name another file.
enum class Length { Cut, Whole };

struct Setting {
    const char* section;
    const char* key;
    std::function<std::string(const ClockSettings&)> write;
    std::function<void(const std::string&, ClockSettings&)> read;
    std::function<std::string(const ClockSettings&)> missing;
    Length length = Length::Cut;
};

// A whole number from 0 to high; fractions round half to even.
bool readWhole(const std::string& text, long long high, long long& out) {
    double number = 0;
    return parseNumber(text, number) && toWholeNumber(number, 0, high, out);
}

// "True" or "False" in any letter case, or a number where only 0 is False.
std::optional<bool> readBoolean(const std::string& text) {
    if (equalNoCase(text, "True") || equalNoCase(text, "False")) {
        return equalNoCase(text, "True");
    }
    double number = 0;
    if (!parseNumber(text, number)) {
        return std::nullopt;
    }
    return number != 0;
}

std::string booleanText(bool value) {
    return value ? "True" : "False";
}

// A number of the layout, stored as the box shows it; any text reads as its leading number, and
// one that holds no number is refused when the clock would take it.
Setting numberSetting(const char* key, double ClockSettings::*field) {
    return {
        layoutSection,
        key,
        [field](const ClockSettings& s) { return numberText(s.*field); },
        [field](const std::string& text, ClockSettings& r) { r.*field = leadingNumberOrNaN(text); },
        {}};
}

// A check box, greyed (2) as well as clear or checked, stored as its value.
template <GreyedCounts greyed>
Setting checkSetting(const char* key, CheckMark<greyed> ClockSettings::*field) {
    auto read = [field](const std::string& text, ClockSettings& r) {
        if (const std::optional<std::int16_t> mark = CheckState::ofText(text)) {
            r.*field = CheckMark<greyed>::ofValue(*mark);
        }
    };
    return {settingsSection,
            key,
            [field](const ClockSettings& s) { return std::to_string((s.*field).value()); },
            read,
            {}};
}

// A SHORT/LONG toggle: "1" is long, any other text short.
Setting lengthSetting(const char* key, bool ClockSettings::*field) {
    return {settingsSection,
            key,
            [field](const ClockSettings& s) { return std::string(s.*field ? "1" : "0"); },
            [field](const std::string& text, ClockSettings& r) { r.*field = text == "1"; },
            {}};
}

// Empty, or blanks only, for an automatic offset.
Setting bmtSetting() {
    auto write = [](const ClockSettings& s) {
        return s.bmtOffset ? numberText(*s.bmtOffset) : std::string();
    };
    auto read = [](const std::string& text, ClockSettings& r) {
        if (text.find_first_not_of(" \t") == std::string::npos) {
            r.bmtOffset.reset();
        } else {
            r.bmtOffset = leadingNumberOrNaN(text);
        }
    };
    return {settingsSection, "txtBMTTime", write, read, {}};
}

Setting alignmentSetting() {
    auto write = [](const ClockSettings& s) {
        return std::to_string(static_cast<int>(s.alignment));
    };
    auto read = [](const std::string& text, ClockSettings& r) {
        long long value = 0;
        if (readWhole(text, maxAlignment, value)) {
            r.alignment = static_cast<Alignment>(value);
        }
    };
    return {cosmeticsSection, "lblTextAlign", write, read, {}};
}

Setting orderSetting() {
    auto read = [](const std::string& text, ClockSettings& r) {
        if (const std::optional<DateTimeOrder> order = dateTimeOrderOf(text)) {
            r.dateTimeOrder = *order;
        }
    };
    return {cosmeticsSection,
            "lblDTOrder",
            [](const ClockSettings& s) { return tagOf(s.dateTimeOrder); },
            read,
            {}};
}

Setting colourSetting(const char* key, Colour ClockSettings::*field) {
    auto read = [field](const std::string& text, ClockSettings& r) {
        long long value = 0;
        if (readWhole(text, maxColour, value)) {
            r.*field = static_cast<Colour>(value);
        }
    };
    return {cosmeticsSection,
            key,
            [field](const ClockSettings& s) { return std::to_string(s.*field); },
            read,
            {}};
}

// A text kept as it stands; a missing key empties it.
Setting nameSetting(const char* section, const char* key, std::string ClockSettings::*field) {
    return {section,
            key,
            [field](const ClockSettings& s) { return s.*field; },
            [field](const std::string& text, ClockSettings& r) { r.*field = text; },
            [](const ClockSettings&) { return std::string(); },
            Length::Whole};
}

Setting fontNameSetting() {
    return {cosmeticsSection,
            "lblTextFontName",
            [](const ClockSettings& s) { return s.font.name; },
            [](const std::string& text, ClockSettings& r) { r.font.name = text; },
            {}};
}

Setting fontFlagSetting(const char* key, bool FontSpec::*flag) {
    auto read = [flag](const std::string& text, ClockSettings& r) {
        if (const std::optional<bool> value = readBoolean(text)) {
            r.font.*flag = *value;
        }
    };
    return {cosmeticsSection,
            key,
            [flag](const ClockSettings& s) { return booleanText(s.font.*flag); },
            read,
            {}};
}

// Stored as a whole number of points, but a missing key keeps the fraction the value has.
Setting fontSizeSetting() {
    auto read = [](const std::string& text, ClockSettings& r) {
        double size = 0;
        if (parseNumber(text, size) && size > 0 && size < maxFontSize) {
            r.font.size = size;
        }
    };
    return {cosmeticsSection, "lblTextFontSize",
            [](const ClockSettings& s) { return numberText(roundHalfEven(s.font.size)); }, read,
            [](const ClockSettings& s) { return numberText(s.font.size); }};
}

// A check mark of the popup menu that is a setting of its own.
Setting markSetting(const char* key, bool ClockSettings::*field) {
    auto read = [field](const std::string& text, ClockSettings& r) {
        if (const std::optional<bool> value = readBoolean(text)) {
            r.*field = *value;
        }
    };
    return {popupsSection,
            key,
            [field](const ClockSettings& s) { return booleanText(s.*field); },
            read,
            {}};
}

// One mark of a pair of the popup menu, read into its own place whatever its partner holds.
template <typename Marks>
Setting pairedMarkSetting(const char* key, Marks ClockSettings::*pair, bool Marks::*mark) {
    auto read = [pair, mark](const std::string& text, ClockSettings& r) {
        if (const std::optional<bool> value = readBoolean(text)) {
            r.*pair.*mark = *value;
        }
    };
    return {popupsSection,
            key,
            [pair, mark](const ClockSettings& s) { return booleanText(s.*pair.*mark); },
            read,
            {}};
}

// A switch of the window, stored as 0 or 1. The window's settings came later than the others: a
// file without them was written before them, and its clock was shown without them, so a missing
// key reads as the default, not as the value in force.
Setting windowSwitch(const char* key, bool ClockSettings::*field) {
    auto read = [field](const std::string& text, ClockSettings& r) {
        if (const std::optional<bool> value = readBoolean(text)) {
            r.*field = *value;
        }
    };
    return {
        windowSection, key,
        [field](const ClockSettings& s) { return std::to_string(s.*field ? 1 : 0); }, read,
        [field](const ClockSettings&) { return std::to_string(ClockSettings{}.*field ? 1 : 0); }};
}

// Any whole number is read, so that the clock can tell the user of one out of range as it does of
// a size; fractions round half to even. A text that is no number ("50%", "0x32", "NaN") reads as
// 0, as the dialog's box does, and is refused with the others: only an empty value is the
// default.
Setting opacitySetting() {
    auto read = [](const std::string& text, ClockSettings& r) {
        if (text.find_first_not_of(" \t") == std::string::npos) {
            r.opacity = ClockSettings{}.opacity;
            return;
        }
        // Far enough out that no rounding brings it back in, near enough to be an int.
        constexpr double farOutOfRange = 1000000;
        double number = 0;
        if (!parseNumber(text, number)) {
            number = 0;
        }
        r.opacity =
            static_cast<int>(roundHalfEven(std::clamp(number, -farOutOfRange, farOutOfRange)));
    };
    return {windowSection, "Opacity",
            [](const ClockSettings& s) { return std::to_string(s.opacity); }, read,
            [](const ClockSettings&) { return std::to_string(ClockSettings{}.opacity); }};
}

// Read whole, since a character may take four bytes, then made a caption.
Setting captionSetting() {
    return {windowSection,
            "Caption",
            [](const ClockSettings& s) { return s.caption; },
            [](const std::string& text, ClockSettings& r) { r.caption = captionText(text); },
            [](const ClockSettings&) { return std::string(); },
            Length::Whole};
}

// Every stored setting, in the order the file keeps them. A new setting is one line here.
const std::vector<Setting>& allSettings() {
    using S = ClockSettings;
    static const std::vector<Setting> all{
        numberSetting("txtClkWidth", &S::width),
        numberSetting("txtClkHeight", &S::height),
        numberSetting("txtClkXPos", &S::left),
        numberSetting("txtClkYPos", &S::top),
        numberSetting("txtClkBorder", &S::border),

        checkSetting("chkDateDisplay", &S::dateShown),
        checkSetting("chkDateDay", &S::dayShown),
        checkSetting("chkDateMonth", &S::monthShown),
        checkSetting("chkDateYear", &S::yearShown),
        checkSetting("chkTimeDisplay", &S::timeShown),
        checkSetting("chkTimeSeconds", &S::secondsShown),
        checkSetting("chkTimeMinutes", &S::minutesShown),
        checkSetting("chkTimeHours", &S::hoursShown),
        lengthSetting("lblDateLS0", &S::longWeekday),
        lengthSetting("lblDateLS1", &S::longMonth),
        lengthSetting("lblDateLS2", &S::longYear),
        checkSetting("chkClkDragging", &S::draggable),
        checkSetting("chkClkAutoSize", &S::autoSize),
        bmtSetting(),

        alignmentSetting(),
        orderSetting(),
        colourSetting("lblBGColor", &S::backColour),
        colourSetting("lblBdrColor", &S::borderColour),
        colourSetting("lblTextColor", &S::textColour),
        nameSetting(cosmeticsSection, "imgBGImage", &S::picturePath),
        fontNameSetting(),
        fontFlagSetting("lblTextFontBold", &FontSpec::bold),
        fontFlagSetting("lblTextFontItalic", &FontSpec::italic),
        fontSizeSetting(),

        pairedMarkSetting("mnu12Hour", &S::hourMarks, &HourMarks::hour12),
        pairedMarkSetting("mnu24Hour", &S::hourMarks, &HourMarks::hour24),
        pairedMarkSetting("mnuAlwaysOnTop", &S::stackingMarks, &StackingMarks::onTop),
        pairedMarkSetting("mnuAlwaysOnBottom", &S::stackingMarks, &StackingMarks::onBottom),
        pairedMarkSetting("mnuAltDate", &S::dateMarks, &DateMarks::dayMonth),
        markSetting("mnuiTime", &S::internetTime),
        pairedMarkSetting("mnuUSDate", &S::dateMarks, &DateMarks::monthDay),
        markSetting("mnuSaveOnExit", &S::saveOnExit),

        nameSetting(zoneSection, "TimeZone", &S::timeZone),

        windowSwitch("SeeThrough", &S::seeThrough),
        windowSwitch("Shadow", &S::shadow),
        opacitySetting(),
        windowSwitch("ClickThrough", &S::clickThrough),
        captionSetting(),
    };
    return all;
}

const Setting& saveOnExitSetting() {
    const std::vector<Setting>& all = allSettings();
    return *std::find_if(all.begin(), all.end(), [](const Setting& setting) {
        return std::string_view(setting.key) == "mnuSaveOnExit";
    });
}

ProfileEntry entryOf(const Setting& setting, const ClockSettings& settings) {
    return {setting.section, setting.key, setting.write(settings)};
}

std::vector<ProfileEntry> entriesOf(const ClockSettings& settings) {
    std::vector<ProfileEntry> entries;
    for (const Setting& setting : allSettings()) {
        entries.push_back(entryOf(setting, settings));
    }
    return entries;
}

// The settings as a reading of the file gives them back after they were written: a fractional
// font size comes back whole.
ClockSettings storedAs(const ClockSettings& settings) {
    ClockSettings reading;
    for (const Setting& setting : allSettings()) {
        setting.read(setting.write(settings), reading);
    }
    return reading;
}

} // namespace

ClockSettings readSettings(const ProfileSnapshot& file, const ClockSettings& current) {
    ClockSettings reading = current;
    for (const Setting& setting : allSettings()) {
        const std::string fallback =
            setting.missing ? setting.missing(current) : setting.write(current);
        setting.read(setting.length == Length::Whole
                         ? file.wholeValue(setting.section, setting.key, fallback)
                         : file.value(setting.section, setting.key, fallback),
                     reading);
    }
    return reading;
}

const std::vector<std::string>& settingsSections() {
    static const std::vector<std::string> sections{
        layoutSection, settingsSection,   cosmeticsSection, popupsSection,
        zoneSection,   timeServerSection, windowSection};
    return sections;
}

bool holdsSettings(const ProfileSnapshot& file) {
    switch (file.found()) {
    case ProfileSnapshot::Found::Missing:
        return true;
    case ProfileSnapshot::Found::Refused:
        return false;
    case ProfileSnapshot::Found::Read:
        break;
    }
    const std::vector<std::string>& sections = settingsSections();
    return !file.holdsText() ||
           std::any_of(sections.begin(), sections.end(),
                       [&](const std::string& section) { return file.hasSection(section); });
}

std::string notSettingsReason(const ProfileSnapshot& file) {
    switch (file.refusal()) {
    case ProfileSnapshot::Refusal::Unreadable:
        return "it cannot be read: this user may not read it, or a folder on its way";
    case ProfileSnapshot::Refusal::NotAFile:
        return "it is not a regular file";
    case ProfileSnapshot::Refusal::TooLarge:
        return "it is larger than " + std::to_string(WholeFile::maxSize >> 20) +
               " MB, far larger than a clock's settings file";
    case ProfileSnapshot::Refusal::TooManyLines:
        return "it has more than " + std::to_string(ProfileText::maxNamedLines) +
               " section and key lines, far more than a clock's settings file";
    case ProfileSnapshot::Refusal::None:
        break;
    }
    return "it holds no clock's settings";
}

std::string notWrittenReason(const std::string& folder) {
    if (folderIsGone(folder)) {
        return "The folder " + folder + " is gone: it was moved or deleted while the clock ran.";
    }
    return "The file, or the folder that holds it, cannot be written.";
}

std::vector<SettingName> settingNames() {
    std::vector<SettingName> names;
    for (const Setting& setting : allSettings()) {
        names.push_back({setting.section, setting.key});
    }
    return names;
}

bool SettingsFile::save(const ClockSettings& settings) {
    if (!saveTo(settings, m_place.nameSettingsFile())) {
        return false;
    }
    m_held = storedAs(settings);
    return true;
}

bool SettingsFile::saveTo(const ClockSettings& settings, const std::string& path) {
    return write(settings, path) == OwnProfileWrite::Written;
}

OwnProfileWrite SettingsFile::write(const ClockSettings& settings, const std::string& path) {
    // One replacement of the file for all settings: quick, and a Save cut
    // short leaves the file as it was.
    return writeProfileStrings(entriesOf(settings), path, settingsSections());
}

std::optional<std::string> SettingsFile::saveOrWhy(const ClockSettings& settings) {
    const OwnProfileWrite written = write(settings, m_place.nameSettingsFile());
    if (written == OwnProfileWrite::Written) {
        m_held = storedAs(settings);
        return std::nullopt;
    }
    // A file of other text is someone else's, which no Save may overwrite: that is the reason.
    return written == OwnProfileWrite::OthersFile
               ? "The file holds no settings of a clock, and is left as it is."
               : notWrittenReason(m_place.iniPath);
}

ClockSettings SettingsFile::reset(const ClockSettings& current) {
    const ProfileSnapshot file = ProfileSnapshot::read(m_place.nameSettingsFile());
    m_held = readSettings(file, ClockSettings{});
    return readSettings(file, current);
}

bool SettingsFile::unload(const ClockSettings& settings) {
    // Every setting when "Save on Exit" is set, then the mark once more, in one replacement of
    // the file that ends as the writes one by one would.
    std::vector<ProfileEntry> entries;
    if (settings.saveOnExit) {
        entries = entriesOf(settings);
    }
    entries.push_back(entryOf(saveOnExitSetting(), settings));
    if (writeProfileStrings(entries, m_place.nameSettingsFile(), settingsSections()) !=
        OwnProfileWrite::Written) {
        return !settings.saveOnExit;
    }
    if (settings.saveOnExit) {
        m_held = storedAs(settings);
    }
    m_held.saveOnExit = settings.saveOnExit;
    return true;
}

} // namespace horvane
