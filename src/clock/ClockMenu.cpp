/*
 * Builds one clock's popup menu from a table of items in display order, and sets its check marks
 * from a ClockSettings value and the login flag. showMarks can be called again whenever the marks
 * must follow new settings. The constructor calls it once with default settings.
 */
#include "clock/ClockMenu.h"

namespace horvane {

ClockMenu::ClockMenu() : Form("mnuClock") {
    // Each row gives an item, its caption with & before the access key, and whether it carries a
    // check mark; separators take the caption "-".
    const struct {
        MenuItem* item;
        const char* text;
        bool checkable;
    } items[] = {
        {&mnuiTime, "&iTime && Date", true},
        {&mnuzzzSep0, "-", false},
        {&mnuAlwaysOnBottom, "Always On &Bottom", true},
        {&mnuAlwaysOnTop, "Always On &Top", true},
        {&mnuzzzSep1, "-", false},
        {&mnu12Hour, "&12 Hour Time", true},
        {&mnu24Hour, "&24 Hour Time", true},
        {&mnuzzzSep2, "-", false},
        {&mnuAltDate, "&Day - Month Format", true},
        {&mnuUSDate, "&Month - Day Format", true},
        {&mnuzzzSep3, "-", false},
        {&mnuNTPSetup, "&NTP Setup", false},
        {&mnuNTPSynch, "NTP S&ynchronize", false},
        {&mnuSysDTPanel, "Sys&tem Date/Time", false},
        {&mnuzzzSep4, "-", false},
        {&mnuAbout, "A&bout", false},
        {&mnuSettings, "&Settings", false},
        {&mnuSaveOnExit, "S&ave on Exit", true},
        {&mnuNewClock, "Ne&w Clock", false},
        {&mnuTimeZone, "Time &Zone...", false},
        {&mnuCloseClock, "&Close Clock", false},
        {&mnuStartAtLogin, "Start at &Login", true},
        {&mnuzzzSep5, "-", false},
        {&mnuExit, "E&xit", false},
    };
    // addMenu is called in table order, so reordering rows reorders the menu.
    for (const auto& i : items) {
        i.item->setCaption(i.text);
        i.item->checkable = i.checkable;
        addMenu(*i.item);
    }
    // Gives a new menu the marks of default settings and no start at login before any clock
    // applies its own.
    showMarks(ClockSettings{}, false);
}

void ClockMenu::showMarks(const ClockSettings& s, bool startsAtLogin) {
    // Each item of a pair reads its own field, so both can show checked or both unchecked as the
    // settings say.
    mnuiTime.setChecked(s.internetTime);
    mnuAlwaysOnBottom.setChecked(s.stackingMarks.onBottom);
    mnuAlwaysOnTop.setChecked(s.stackingMarks.onTop);
    mnu12Hour.setChecked(s.hourMarks.hour12);
    mnu24Hour.setChecked(s.hourMarks.hour24);
    mnuAltDate.setChecked(s.dateMarks.dayMonth);
    mnuUSDate.setChecked(s.dateMarks.monthDay);
    // Format items are disabled rather than unchecked, so their marks keep showing the stored
    // choice.
    for (MenuItem* item : {&mnu24Hour, &mnu12Hour, &mnuUSDate, &mnuAltDate}) {
        item->setEnabled(!s.internetTime);
    }
    mnuSaveOnExit.setChecked(s.saveOnExit);
    mnuStartAtLogin.setChecked(startsAtLogin);
}

} // namespace horvane
