#include "setup/frmSetup.h"

#include "base/NumberText.h"
#include "clock/ProgramActions.h"
#include "clock/frmHorvane.h"
#include "ports/Platform.h"
#include "settings/CaptionText.h"
#include "settings/DateTimeOrder.h"
#include "settings/SettingsFile.h"

#include <cmath>
#include <exception>
#include <optional>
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

frmSetup::frmSetup(Platform& platform, const ProgramState& program, SettingsPlace& place,
                   ProgramActions& actions)
    : backgroundPicture(platform, *this), settingsFile(platform, place), m_platform(platform),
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

std::optional<ClockSettings> frmSetup::edit(frmHorvane& clock) {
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

namespace {

constexpr const char* nothingShown = "Either Date or the Time must be Displayed!";
constexpr const char* badOffset = "Invalid BMT Time Setting!";
constexpr const char* badOpacity = "Invalid Opacity! Must be from 10 to 100!";

bool showsNothing(const ClockSettings& settings) {
    return !settings.dateShown && !settings.timeShown;
}

// An offset whose text holds no number is refused as one out of range.
bool offsetOutOfRange(const ClockSettings& settings) {
    return settings.bmtOffset && (std::isnan(*settings.bmtOffset) || *settings.bmtOffset < -12 ||
                                  *settings.bmtOffset > 12);
}

bool opacityOutOfRange(const ClockSettings& settings) {
    return settings.opacity < minOpacity || settings.opacity > maxOpacity;
}

const char* layoutMessage(frmHorvane::LayoutFault fault) {
    return fault == frmHorvane::LayoutFault::Border
               ? "Invalid Border size! Must be a positive Integer!"
               : "Invalid Clock width and/or height!";
}

} // namespace

ClockSettings frmSetup::checked(ClockSettings settings, const frmHorvane& clock) {
    const ClockSettings& inForce = clock.settings();
    if (showsNothing(settings)) {
        m_platform.messageBox(nothingShown, MessageIcon::Error, "Error...");
        settings.dateShown = inForce.dateShown;
        settings.timeShown = inForce.timeShown;
    }
    if (offsetOutOfRange(settings)) {
        m_platform.messageBox(badOffset, MessageIcon::Error, "Error...");
        settings.bmtOffset.reset();
        if (inForce.bmtOffset) {
            settings.bmtOffset = roundHalfEven(*inForce.bmtOffset);
        }
    }
    if (opacityOutOfRange(settings)) {
        m_platform.messageBox(badOpacity, MessageIcon::Error, "Error...");
        settings.opacity = inForce.opacity;
    }
    // A longer caption is cut, without a word: only a file edited by hand holds one.
    settings.caption = captionText(settings.caption);
    if (const auto fault = clock.layoutFault(settings)) {
        m_platform.messageBox(layoutMessage(*fault), MessageIcon::Error, "Error...");
        putBackRefusedLayout(settings, inForce, clock);
    }
    return settings;
}

// Border, width and height go back to those in force; a place and an auto size the user chose
// stay, unless a place holds no number, or the clock cannot take the layout even so.
void frmSetup::putBackRefusedLayout(ClockSettings& settings, const ClockSettings& inForce,
                                    const frmHorvane& clock) {
    putBackBorderAndSize(settings, inForce);
    if (std::isnan(settings.left)) {
        settings.left = inForce.left;
    }
    if (std::isnan(settings.top)) {
        settings.top = inForce.top;
    }
    if (clock.layoutFault(settings)) {
        putBackLayout(settings, inForce);
    }
}

std::optional<std::string> frmSetup::fault(const ClockSettings& settings,
                                           const frmHorvane& clock) const {
    if (showsNothing(settings)) {
        return nothingShown;
    }
    if (offsetOutOfRange(settings)) {
        return badOffset;
    }
    if (opacityOutOfRange(settings)) {
        return badOpacity;
    }
    if (const auto fault = clock.layoutFault(settings)) {
        return layoutMessage(*fault);
    }
    return std::nullopt;
}

void frmSetup::showTitle() {
    setTitle("Horvane " + m_programState.appVersion + " - Setup and Options - (" + m_place.iniFile +
             ")");
}

void frmSetup::showStored(const ClockSettings& settings) {
    showSettings(settings);
    backgroundPicture.load(settings.picturePath, BackgroundPicture::IfUnreadable::KeepPath);
}

void frmSetup::show(const ClockSettings& settings) {
    const std::shared_ptr<const Picture>& held = imgBGImage.picture();
    const bool boxHasIt = (held && held->path == settings.picturePath) ||
                          backgroundPicture.loading(settings.picturePath);
    showSettings(settings);
    if (!boxHasIt) {
        backgroundPicture.load(settings.picturePath, BackgroundPicture::IfUnreadable::KeepPath);
    }
}

void frmSetup::showInForce(const ClockSettings& settings) {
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

bool frmSetup::unload(const ClockSettings& settings) {
    return settingsFile.unload(settings);
}

void frmSetup::cmdCloseClick() {
    m_platform.hideWindow(*this);
}

void frmSetup::cmdSaveClick() {
    settingsFile.saveAsked(shownSettings());
}

void frmSetup::cmdResetClick() {
    showStored(settingsFile.reset(shownSettings()));
}

// The chosen file becomes the settings file: the clock's place, the dialog's title and the
// bootstrap file name it, then its settings are read. A failure on the way takes back only the
// file in use; whatever was already written or shown stays.
void frmSetup::cmdLoadClick() {
    SettingsPlace& c = m_place;
    try {
        const std::optional<std::string> chosen = settingsFile.chooseFile();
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

void frmSetup::chkClkAutoSizeClick() {
    enableSizeBoxes();
}

void frmSetup::lblTextAlignClick() {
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

void frmSetup::lblDateLSClick(int index) {
    Label& label = lblDateLS.at(static_cast<std::size_t>(index));
    label.setTag(label.tag() == "0" ? "1" : "0");
    showDateLS(label);
}

void frmSetup::lblDTOrderClick() {
    const auto order = dateTimeOrderOf(lblDTOrder.tag());
    if (!order) {
        return;
    }
    lblDTOrder.setTag(tagOf(nextOrder(*order)));
    showDTOrder(lblDTOrder);
}

void frmSetup::lblBGColorClick() {
    pickColour(lblBGColor);
}

void frmSetup::lblBdrColorClick() {
    pickColour(lblBdrColor);
}

void frmSetup::lblTextColorClick() {
    pickColour(lblTextColor);
}

void frmSetup::pickColour(Label& swatch) {
    Colour colour = swatch.backColour();
    if (!m_platform.chooseColour(colour)) {
        return;
    }
    swatch.setBackColour(colour);
}

// Only name, bold, italic and size make up the clock's font; the sample keeps its other
// properties whatever the dialog returns.
void frmSetup::lblTextFontClick() {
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

void frmSetup::imgBGImageClick() {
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
void frmSetup::cmdClearBGClick() {
    backgroundPicture.drop();
    imgBGImage.setPicture(nullptr);
    imgBGImage.setTag("");
    showImageSize(*this);
}

} // namespace horvane
