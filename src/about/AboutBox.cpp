#include "about/AboutBox.h"

#include "ports/Platform.h"

namespace horvane {

AboutBox::AboutBox(Platform& platform, const ProgramState& program)
    : Form("frmAbout"), m_platform(platform), m_programState(program) {
    style = FormStyle::FixedToolDialog;
    hasCloseBox = true;
    // The name strip is taller than the note's text needs, to hold the program's icon beside
    // the name; the note and the button move down by as much.
    const double iconRoom = 285;
    innerSize = {pixelsOfTwips(2625), pixelsOfTwips(1830 + iconRoom)};
    setTitle("About...");
    setBackColour(rgb(0xC0, 0xC0, 0xC0));

    // Both labels reach a pixel past the window on each side, so their side
    // borders fall outside it and only the top and bottom lines show.
    lblAboutVer.setPlace(twips(-15, 0, 2655, 255 + iconRoom));
    lblAboutVer.border = BorderStyle::Single;
    lblAboutVer.setAlignment(Alignment::Center);
    lblAboutVer.setBackColour(rgb(0xC0, 0xC0, 0xC0));
    lblAboutVer.setForeColour(0);
    add(lblAboutVer);
    // Added after the strip, so that it is drawn over it.
    imgIcon.setPlace(twips(120, 30, 480, 480));
    imgIcon.showsProgramIcon = true;
    add(imgIcon);

    lblAbout.setPlace(twips(-15, 255 + iconRoom, 2655, 1260));
    lblAbout.border = BorderStyle::Single;
    lblAbout.setAlignment(Alignment::Center);
    lblAbout.wordWrap = true;
    lblAbout.setForeColour(rgb(0x80, 0, 0));
    lblAbout.setBackColour(rgb(0xC0, 0xC0, 0xC0));
    lblAbout.setCaption("Here's a classic little app for all of ya to enjoy. Hrmph, you can reach "
                        "me at horvane@users.noreply.github.com for bug reports. Other than that, "
                        "you can let me know how much you like this. "
                        "https://github.com/horvane/horvane");
    add(lblAbout);

    cmdClose.setPlace(twips(15, 1530 + iconRoom, 2595, 300));
    cmdClose.setCaption("Get me out of here already!");
    cmdClose.setFont({"Times New Roman", false, false, 8.25});
    cmdClose.isDefault = true;
    cmdClose.onClick = [this] { cmdCloseClick(); };
    add(cmdClose);
}

void AboutBox::load(Stacking stacking) {
    // The box is a new window each time, so it is already ordinary; only on top needs saying.
    if (stacking != Stacking::Normal) {
        m_platform.setStacking(*this, stacking);
    }
    lblAboutVer.setCaption("Horvane " + m_programState.appVersion);
}

void AboutBox::cmdCloseClick() {
    // Hiding ends the modal showing; the command that opened the box then
    // destroys it.
    m_platform.hideWindow(*this);
}

} // namespace horvane
