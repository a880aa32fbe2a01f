#include "settings/SettingsFile.h"

#include "platform/LetterCase.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileSnapshot.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace horvane {

namespace {

// The size boxes divide by this rather than by 2540/96, so that bitmaps several thousand pixels
// wide show one pixel more than they have; the boxes have always shown that figure.
constexpr double hiMetricPerShownPixel = 26.455555;

// What the controls accept from a file: alignments 0 to 2, 24-bit colours, and font sizes a
// window system can draw (check box values are CheckBox::valueOf's). Anything else leaves the
// control as it was.
constexpr long long maxAlignment = 2;
constexpr long long maxColour = 0xFFFFFF;
constexpr double maxFontSize = 1000;

const char* const layoutSection = "Layout";
const char* const settingsSection = "Settings";
const char* const cosmeticsSection = "Cosmetics";
const char* const popupsSection = "Popups";
const char* const zoneSection = "Zone";
// Written by the time server dialog into the first clock's file.
const char* const timeServerSection = "NTPSetup";

const char* const iniFilter = "Text Files (*.ini;*.txt)|*.ini;*.txt";

// One stored setting: its section and key, the text Save writes for the control's value, and
// how a text read back is put into the control together with the display that follows from it.
// A text that does not convert leaves the control and its display as they were. `missing` gives
// the default Reset passes for a missing key when that is not the written text. A value that
// names a file is read whole, since a cut one would name another file.
enum class Length { Cut, Whole };

struct Setting {
    const char* section;
    std::string key;
    std::function<std::string()> write;
    std::function<void(const std::string&)> read;
    std::function<std::string()> missing;
    Length length = Length::Cut;
};

// A whole number from 0 to high; fractions round half to even.
bool readWhole(const std::string& text, long long high, long long& out) {
    double number = 0;
    return parseNumber(text, number) && toWholeNumber(number, 0, high, out);
}

// "True" or "False" in any letter case, or a number where only 0 is False.
bool readBoolean(const std::string& text, bool& out) {
    if (equalNoCase(text, "True") || equalNoCase(text, "False")) {
        out = equalNoCase(text, "True");
        return true;
    }
    double number = 0;
    if (!parseNumber(text, number)) {
        return false;
    }
    out = number != 0;
    return true;
}

std::string booleanText(bool value) {
    return value ? "True" : "False";
}

Setting textSetting(const char* section, TextBox& box) {
    return {section,
            box.name(),
            [&box] { return box.text(); },
            [&box](const std::string& text) { box.setText(text); },
            {}};
}

Setting checkSetting(CheckBox& box, std::function<void()> onChange = {}) {
    auto read = [&box, onChange](const std::string& text) {
        const std::optional<std::int16_t> value = CheckBox::valueOf(text);
        if (!value) {
            return;
        }
        const std::int16_t before = box.value();
        box.setValue(*value);
        if (onChange && box.value() != before) {
            onChange();
        }
    };
    return {settingsSection, box.name(), [&box] { return std::to_string(box.value()); }, read, {}};
}

Setting tagSetting(const char* section, Label& label, void (*show)(Label&)) {
    auto read = [&label, show](const std::string& text) {
        label.setTag(text);
        show(label);
    };
    return {section, label.name(), [&label] { return label.tag(); }, read, {}};
}

Setting alignmentSetting(Label& label) {
    auto write = [&label] { return std::to_string(static_cast<int>(label.alignment())); };
    auto read = [&label](const std::string& text) {
        long long value = 0;
        if (!readWhole(text, maxAlignment, value)) {
            return;
        }
        label.setAlignment(static_cast<Alignment>(value));
        SetupControls::showTextAlign(label);
    };
    return {cosmeticsSection, label.name(), write, read, {}};
}

Setting colourSetting(Label& swatch) {
    auto read = [&swatch](const std::string& text) {
        long long value = 0;
        if (readWhole(text, maxColour, value)) {
            swatch.setBackColour(static_cast<Colour>(value));
        }
    };
    return {cosmeticsSection,
            swatch.name(),
            [&swatch] { return std::to_string(swatch.backColour()); },
            read,
            {}};
}

// The picture's path is its tag; a missing key means no picture, whatever is shown now. The
// picture and its size follow when the load is done; a file that is no picture keeps its name.
Setting pictureSetting(SettingsStore& setup) {
    Image& image = setup.imgBGImage;
    auto read = [&setup](const std::string& text) { setup.loadStoredPicture(text); };
    return {cosmeticsSection,
            image.name(),
            [&image] { return image.tag(); },
            read,
            [] { return std::string(); },
            Length::Whole};
}

Setting fontNameSetting(Label& sample) {
    auto read = [&sample](const std::string& text) {
        FontSpec font = sample.font();
        font.name = text;
        sample.setFont(font);
    };
    return {
        cosmeticsSection, "lblTextFontName", [&sample] { return sample.font().name; }, read, {}};
}

Setting fontFlagSetting(Label& sample, const char* key, bool FontSpec::*flag) {
    auto read = [&sample, flag](const std::string& text) {
        FontSpec font = sample.font();
        if (readBoolean(text, font.*flag)) {
            sample.setFont(font);
        }
    };
    return {cosmeticsSection,
            key,
            [&sample, flag] { return booleanText(sample.font().*flag); },
            read,
            {}};
}

// Stored as a whole number of points, but a missing key keeps the fraction the sample has.
Setting fontSizeSetting(Label& sample) {
    auto read = [&sample](const std::string& text) {
        double size = 0;
        if (!parseNumber(text, size) || size <= 0 || size >= maxFontSize) {
            return;
        }
        FontSpec font = sample.font();
        font.size = size;
        sample.setFont(font);
    };
    return {cosmeticsSection, "lblTextFontSize",
            [&sample] { return numberText(roundHalfEven(sample.font().size)); }, read,
            [&sample] { return numberText(sample.font().size); }};
}

Setting menuSetting(MenuItem& item) {
    auto read = [&item](const std::string& text) {
        bool checked = false;
        if (readBoolean(text, checked)) {
            item.setChecked(checked);
        }
    };
    return {popupsSection, item.name(), [&item] { return booleanText(item.checked()); }, read, {}};
}

// The clock's time zone: an IANA name, empty for the system's zone. A name this computer does not
// know is kept as it stands, so that the file still names it on a computer that does.
Setting zoneSetting(SettingsStore& setup) {
    return {zoneSection,
            "TimeZone",
            [&setup] { return setup.timeZone; },
            [&setup](const std::string& text) { setup.timeZone = text; },
            [] { return std::string(); },
            Length::Whole};
}

// Every stored setting, in the order the file keeps them.
std::vector<Setting> settingsOf(SettingsStore& s) {
    std::vector<Setting> all;
    for (TextBox* box :
         {&s.txtClkWidth, &s.txtClkHeight, &s.txtClkXPos, &s.txtClkYPos, &s.txtClkBorder}) {
        all.push_back(textSetting(layoutSection, *box));
    }
    for (CheckBox* box :
         {&s.chkDateDisplay, &s.chkDateDay, &s.chkDateMonth, &s.chkDateYear, &s.chkTimeDisplay,
          &s.chkTimeSeconds, &s.chkTimeMinutes, &s.chkTimeHours}) {
        all.push_back(checkSetting(*box));
    }
    for (Label& label : s.lblDateLS) {
        all.push_back(tagSetting(settingsSection, label, &SetupControls::showDateLS));
    }
    all.push_back(checkSetting(s.chkClkDragging));
    all.push_back(checkSetting(s.chkClkAutoSize, [&s] { s.enableSizeBoxes(); }));
    all.push_back(textSetting(settingsSection, s.txtBMTTime));

    all.push_back(alignmentSetting(s.lblTextAlign));
    all.push_back(tagSetting(cosmeticsSection, s.lblDTOrder, &SetupControls::showDTOrder));
    for (Label* swatch : {&s.lblBGColor, &s.lblBdrColor, &s.lblTextColor}) {
        all.push_back(colourSetting(*swatch));
    }
    all.push_back(pictureSetting(s));
    all.push_back(fontNameSetting(s.lblTextFont));
    all.push_back(fontFlagSetting(s.lblTextFont, "lblTextFontBold", &FontSpec::bold));
    all.push_back(fontFlagSetting(s.lblTextFont, "lblTextFontItalic", &FontSpec::italic));
    all.push_back(fontSizeSetting(s.lblTextFont));

    for (MenuItem* item : {&s.mnu12Hour, &s.mnu24Hour, &s.mnuAlwaysOnTop, &s.mnuAlwaysOnBottom,
                           &s.mnuAltDate, &s.mnuiTime, &s.mnuUSDate, &s.mnuSaveOnExit}) {
        all.push_back(menuSetting(*item));
    }
    all.push_back(zoneSetting(s));
    return all;
}

ProfileEntry entryOf(const Setting& setting) {
    return {setting.section, setting.key, setting.write()};
}

// Makes the chosen file the settings file: the clock's place, the dialog's title and the
// bootstrap file name it, then its settings are read. Throws when the choice names no file.
void useSettingsFile(SettingsFile& file, SettingsPlace& place, SettingsStore& store,
                     const std::string& chosen) {
    if (!place.setPath(chosen)) {
        throw std::invalid_argument("no file name in " + chosen);
    }
    store.showTitle();
    if (place.recordChoice) {
        place.recordChoice();
    }
    file.reset();
}

} // namespace

const std::vector<std::string>& settingsSections() {
    static const std::vector<std::string> sections{layoutSection,    settingsSection,
                                                   cosmeticsSection, popupsSection,
                                                   zoneSection,      timeServerSection};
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

std::vector<SettingName> settingNames(SettingsStore& settings) {
    std::vector<SettingName> names;
    for (const Setting& setting : settingsOf(settings)) {
        names.push_back({setting.section, setting.key});
    }
    return names;
}

std::string shownPixels(double hiMetric) {
    return numberText(roundHalfEven(hiMetric / hiMetricPerShownPixel));
}

void showImageSize(SetupControls& setup) {
    const std::shared_ptr<const Picture>& picture = setup.imgBGImage.picture();
    setup.txtImageY.setText(picture ? shownPixels(picture->heightHiMetric) : "0");
    setup.txtImageX.setText(picture ? shownPixels(picture->widthHiMetric) : "0");
}

bool SettingsFile::save() {
    return saveTo(m_place.nameSettingsFile());
}

bool SettingsFile::saveTo(const std::string& path) {
    // One replacement of the file for all settings: quick, and a Save cut
    // short leaves the file as it was.
    std::vector<ProfileEntry> entries;
    for (const Setting& setting : settingsOf(m_store)) {
        entries.push_back(entryOf(setting));
    }
    return writeProfileStrings(entries, path, settingsSections());
}

void SettingsFile::saveAsked() {
    if (save()) {
        return;
    }
    // The user pressed Save to keep the settings; silence would let them believe they were kept.
    m_platform.messageBox("The settings could not be saved to " + m_place.iniFilePath +
                              ".\nThe file, or the folder that holds it, cannot be written.",
                          MessageIcon::Error, "Error...");
}

void SettingsFile::reset() {
    reset(ProfileSnapshot::read(m_place.nameSettingsFile()));
}

void SettingsFile::reset(const ProfileSnapshot& file) {
    m_place.nameSettingsFile();
    for (const Setting& setting : settingsOf(m_store)) {
        const std::string fallback = setting.missing ? setting.missing() : setting.write();
        setting.read(setting.length == Length::Whole
                         ? file.wholeValue(setting.section, setting.key, fallback)
                         : file.value(setting.section, setting.key, fallback));
    }
}

void SettingsFile::load() {
    SettingsPlace& c = m_place;
    c.prevIniFile = c.iniFile;
    c.prevIniPath = c.iniPath;
    try {
        FileDialogRequest request{"Browse for INI file...", iniFilter, 0, c.nameSettingsFile()};
        if (!m_platform.chooseOpenFile(request)) {
            return;
        }
        useSettingsFile(*this, m_place, m_store, request.fileName);
    } catch (const std::exception&) {
        // Whatever was already written or shown stays; only the file in use goes back.
        c.iniPath = c.prevIniPath;
        c.iniFile = c.prevIniFile;
    }
}

void SettingsFile::unload() {
    // Every setting when "Save on Exit" is checked, then the mark once more, in one
    // replacement of the file that ends as the writes one by one would.
    std::vector<ProfileEntry> entries;
    if (m_store.mnuSaveOnExit.checked()) {
        for (const Setting& setting : settingsOf(m_store)) {
            entries.push_back(entryOf(setting));
        }
    }
    entries.push_back(entryOf(menuSetting(m_store.mnuSaveOnExit)));
    writeProfileStrings(entries, m_place.nameSettingsFile(), settingsSections());
}

} // namespace horvane
