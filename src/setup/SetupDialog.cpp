#include "setup/SetupDialog.h"

#include "clock/ClockWindow.h"
#include "clock/ProgramActions.h"
#include "ports/Platform.h"
#include "settings/DateTimeOrder.h"
#include "settings/SettingsFile.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace horvane {

namespace {

// JPEG files go by three endings on Linux, and PNG is the desktop's most common picture.
const char* const pictureFilter =
    "All File Formats|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.wmf;*.emf;*.ico;*.cur|"
    "Bitmap Images (*.bmp;*.dib)|*.bmp;*.dib|GIF Images (*.gif)|*.gif|"
    "JPEG Images (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|PNG Images (*.png)|*.png|"
    "Meta Files (*.wmf;*.emf)|*.wmf;*.emf|Icons (*.ico;*.cur)|*.ico;*.cur|All Files (*.*)|*.*";

} // namespace

SetupDialog::SetupDialog(Platform& platform, const ProgramState& program, SettingsPlace& place,
                         ProgramActions& actions)
    : backgroundPicture(platform, *this), settingsFile(place), m_platform(platform),
      m_programState(program), m_place(place), m_actions(actions) {
    cmdClose.onClick = [this] { cmdCloseClick(); };
    chkClkAutoSize.onClick = [this] { chkClkAutoSizeClick(); };
    lblTextAlign.onClick = [this] { lblTextAlignClick(); };
    lblDTOrder.onClick = [this] { lblDTOrderClick(); };
    for (int i = 0; i < 3; ++i) {
        lblDateLS[i].onClick = [this, i] { lblDateLSClick(i); };
    }
    cmdSave.onClick = [this] { cmdSaveClick(); };
    cmdReset.onClick = [this] { cmdResetClick(); };
    cmdLoad.onClick = [this] { cmdLoadClick(); };
    lblBGColor.onClick = [this] { lblBGColorClick(); };
    lblBdrColor.onClick = [this] { lblBdrColorClick(); };
    lblTextColor.onClick = [this] { lblTextColorClick(); };
    lblTextFont.onClick = [this] { lblTextFontClick(); };
    imgBGImage.onClick = [this] { imgBGImageClick(); };
    cmdClearBG.onClick = [this] { cmdClearBGClick(); };
}

std::optional<ClockSettings> SetupDialog::edit(ClockWindow& clock) {
    if (m_editing) {
        m_platform.showModal(*this, clock);
        return std::nullopt;
    }
    m_editing = true;
    show(clock.settings());
    m_shown = ControlValues(*this);
    clock.stackDialog(*this);
    m_platform.showModal(*this, clock);
    m_editing = false;
    return checked(shownSettings(), clock);
}

ClockSettings SetupDialog::checked(ClockSettings settings, const ClockWindow& clock) {
    CheckedSettings result = checkSettings(std::move(settings), clock.settings(), clock);
    tell(result.faults);
    return std::move(result.settings);
}

void SetupDialog::tell(const std::vector<SettingsFault>& faults) {
    for (const SettingsFault fault : faults) {
        m_platform.messageBox(faultMessage(fault), MessageIcon::Error, "Error...");
    }
}

void SetupDialog::showTitle() {
    setTitle("Horvane " + m_programState.appVersion + " - Setup and Options - (" + m_place.iniFile +
             ")");
}

void SetupDialog::showStored(const ClockSettings& settings) {
    showSettings(settings);
    backgroundPicture.load(settings.picturePath, BackgroundPicture::IfUnreadable::KeepPath);
}

void SetupDialog::show(const ClockSettings& settings) {
    const std::shared_ptr<const Picture>& held = imgBGImage.picture();
    const bool boxHasIt = (held && held->path == settings.picturePath) ||
                          backgroundPicture.loading(settings.picturePath);
    showSettings(settings);
    if (!boxHasIt) {
        backgroundPicture.load(settings.picturePath, BackgroundPicture::IfUnreadable::KeepPath);
    }
}

void SetupDialog::showInForce(const ClockSettings& settings) {
    if (!m_editing) {
        showSettings(settings);
        return;
    }
    std::vector<Control*> typed;
    for (Control* control : controls()) {
        if (m_shown.changed(*control)) {
            typed.push_back(control);
        }
    }
    const ControlValues asTyped(*this);
    // A picture the user chose keeps the box: the settings' one is not loaded into it.
    if (m_shown.changed(imgBGImage)) {
        showSettings(settings);
    } else {
        show(settings);
    }
    m_shown = ControlValues(*this);
    for (Control* control : typed) {
        asTyped.putBack(*control);
    }
    enableSizeBoxes();
}

bool SetupDialog::unload(const ClockSettings& settings) {
    return settingsFile.unload(settings);
}

void SetupDialog::cmdCloseClick() {
    m_platform.hideWindow(*this);
}

// A file the next start would refuse loses the user's settings at that start, with a message they
// could not act on then: Save tells them now, as Close would, and writes nothing.
void SetupDialog::cmdSaveClick() {
    const ClockSettings settings = shownSettings();
    if (m_clock) {
        const CheckedSettings result = checkSettings(settings, m_clock->settings(), *m_clock);
        if (!result.faults.empty()) {
            tell(result.faults);
            return;
        }
    }
    // The user pressed Save to keep the settings; silence would let them believe they were kept.
    if (const std::optional<std::string> why = settingsFile.saveOrWhy(settings)) {
        m_platform.messageBox("The settings could not be saved to " + m_place.iniFilePath + ".\n" +
                                  *why,
                              MessageIcon::Error, "Error...");
    }
}

void SetupDialog::cmdResetClick() {
    showStored(settingsFile.reset(shownSettings()));
}

// The chosen file becomes the settings file: the clock's place, the dialog's title and the
// bootstrap file name it, then its settings are read. A failure on the way takes back only the
// file in use; whatever was already written or shown stays.
void SetupDialog::cmdLoadClick() {
    SettingsPlace& c = m_place;
    try {
        const std::optional<std::string> chosen = chooseSettingsFile();
        if (!chosen || !c.setPath(*chosen)) {
            return;
        }
        showTitle();
        m_actions.settingsFileChosen(c);
        cmdResetClick();
    } catch (const std::exception&) {
        c.iniPath = c.prevIniPath;
        c.iniFile = c.prevIniFile;
    }
}

std::optional<std::string> SetupDialog::chooseSettingsFile() {
    SettingsPlace& c = m_place;
    c.prevIniFile = c.iniFile;
    c.prevIniPath = c.iniPath;
    FileDialogRequest request{"Browse for INI file...", "Text Files (*.ini;*.txt)|*.ini;*.txt", 0,
                              c.nameSettingsFile()};
    if (!m_platform.chooseOpenFile(request)) {
        return std::nullopt;
    }
    return request.fileName;
}

void SetupDialog::chkClkAutoSizeClick() {
    enableSizeBoxes();
}

void SetupDialog::lblTextAlignClick() {
    switch (lblTextAlign.alignment()) {
    case Alignment::Left:
        lblTextAlign.setAlignment(Alignment::Right);
        break;
    case Alignment::Right:
        lblTextAlign.setAlignment(Alignment::Center);
        break;
    case Alignment::Center:
        lblTextAlign.setAlignment(Alignment::Left);
        break;
    }
    showTextAlign(lblTextAlign);
}

void SetupDialog::lblDateLSClick(int index) {
    Label& label = lblDateLS.at(static_cast<std::size_t>(index));
    label.setTag(label.tag() == "0" ? "1" : "0");
    showDateLS(label);
}

void SetupDialog::lblDTOrderClick() {
    const auto order = dateTimeOrderOf(lblDTOrder.tag());
    if (!order) {
        return;
    }
    lblDTOrder.setTag(tagOf(nextOrder(*order)));
    showDTOrder(lblDTOrder);
}

void SetupDialog::lblBGColorClick() {
    pickColour(lblBGColor);
}

void SetupDialog::lblBdrColorClick() {
    pickColour(lblBdrColor);
}

void SetupDialog::lblTextColorClick() {
    pickColour(lblTextColor);
}

void SetupDialog::pickColour(Label& swatch) {
    Colour colour = swatch.backColour();
    if (!m_platform.chooseColour(colour)) {
        return;
    }
    swatch.setBackColour(colour);
}

// Only name, bold, italic and size make up the clock's font; the sample keeps its other
// properties whatever the dialog returns.
void SetupDialog::lblTextFontClick() {
    const FontSpec& current = lblTextFont.font();
    FontSpec chosen{current.name, current.bold, current.italic, current.size};
    if (!m_platform.chooseFont(chosen)) {
        return;
    }
    FontSpec font = current;
    font.name = chosen.name;
    font.bold = chosen.bold;
    font.italic = chosen.italic;
    font.size = chosen.size;
    lblTextFont.setFont(font);
}

void SetupDialog::imgBGImageClick() {
    Platform& platform = m_platform;
    FileDialogRequest request{"Browse for Background...", pictureFilter, 0, imgBGImage.tag()};
    if (!platform.chooseOpenFile(request)) {
        return;
    }
    imgBGImage.stretch = true;
    // The last filter lets the user pick any file; one that is no picture clears the background.
    backgroundPicture.load(request.fileName, BackgroundPicture::IfUnreadable::ClearBackground);
}

// Every file dialog here starts from a name it is given, so nothing else needs forgetting.
void SetupDialog::cmdClearBGClick() {
    backgroundPicture.drop();
    imgBGImage.setPicture(nullptr);
    imgBGImage.setTag("");
    showImageSize(*this);
}

} // namespace horvane
