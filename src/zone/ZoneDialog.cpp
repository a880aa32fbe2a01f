#include "zone/ZoneDialog.h"

#include "base/LetterCase.h"
#include "ports/Platform.h"
#include "settings/CaptionText.h"
#include "settings/ClockSettings.h"
#include "zone/ZoneCaption.h"

#include <algorithm>

namespace horvane {

namespace {

const std::string systemZoneCaption = "System time zone";

// Zone names write their blanks as '_' ("America/New_York"); a user types a blank, so both
// become the same before the search compares them, as do upper and lower case.
std::string searchable(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (const char c : text) {
        folded.push_back(c == '_' ? ' ' : lowerAscii(c));
    }
    return folded;
}

// The list names a zone by its database name, and one that stands for an offset by the offset
// first, as people write it ("UTC-5 (Etc/GMT+5)"), whose sign is the other way round from the
// POSIX one of the name. A search finds it by either.
std::string listedName(const std::string& zone) {
    const std::string offset = zoneOffsetName(zone);
    return offset.empty() ? zone : offset + " (" + zone + ")";
}

} // namespace

ZoneDialog::ZoneDialog(Platform& platform) : Form("frmTimeZone"), m_platform(platform) {
    buildLayout();
    txtSearch.onChange = [this] { txtSearchChange(); };
    lstZones.onSelectionChange = [this] { lstZonesSelectionChange(); };
    lstZones.onActivate = [this] { cmdOKClick(); };
    txtCaption.onChange = [this] { txtCaptionChange(); };
    cmdOK.onClick = [this] { cmdOKClick(); };
    cmdCancel.onClick = [this] { cmdCancelClick(); };
}

void ZoneDialog::buildLayout() {
    style = FormStyle::FixedToolDialog;
    hasCloseBox = true;
    innerSize = {360, 452};
    setTitle("Time Zone");
    setBackColour(rgb(0xC0, 0xC0, 0xC0));

    const struct {
        Control* control;
        const char* caption;
        Rect place;
    } controls[] = {
        {&lblSearch, "Search:", {8, 12, 56, 16}},   {&txtSearch, "", {64, 8, 288, 24}},
        {&lstZones, "", {8, 40, 344, 334}},         {&lblCaption, "Caption:", {8, 388, 56, 16}},
        {&txtCaption, "", {64, 384, 288, 24}},      {&cmdOK, "OK", {184, 416, 80, 28}},
        {&cmdCancel, "Cancel", {272, 416, 80, 28}},
    };
    for (const auto& entry : controls) {
        entry.control->setCaption(entry.caption);
        entry.control->setPlace(entry.place);
        add(*entry.control);
    }
    lblSearch.setTransparent(true);
    lblCaption.setTransparent(true);
    txtSearch.border = BorderStyle::Single;
    txtCaption.border = BorderStyle::Single;
    txtCaption.maxLength = static_cast<int>(maxCaptionLength);
    lstZones.border = BorderStyle::Single;
    // Enter in the search box takes the zone the search has selected.
    cmdOK.isDefault = true;
    cmdCancel.isCancel = true;
}

std::optional<ZoneChoice> ZoneDialog::choose(const ZoneChoice& current, Form& owner,
                                             Stacking stacking) {
    const std::string& zone = current.timeZone;
    m_names = m_platform.zoneNames();
    // A name the database lacks (written by hand, or from a system with another database)
    // is still this clock's setting: it is offered as it is, so that OK keeps it.
    if (!zone.empty() && !std::binary_search(m_names.begin(), m_names.end(), zone)) {
        m_names.insert(m_names.begin(), zone);
    }
    m_selected = zone;
    m_openedZone = zone;
    m_choice = std::nullopt;
    txtSearch.setText("");
    txtCaption.setText(current.caption);
    // A caption the clock has is the user's own, so no proposal replaces it; but the place its
    // zone proposed, taken as it was, is still the proposal and follows the next zone chosen.
    m_openedCaption = current.caption;
    m_proposing = current.caption.empty() || current.caption == zoneCaption(zone);
    listMatches();

    m_platform.createWindow(*this);
    // The window is new each time, so it is already ordinary; only the other two need saying.
    if (stacking != Stacking::Normal) {
        m_platform.setStacking(*this, stacking);
    }
    m_platform.showModal(*this, owner);
    m_platform.destroyWindow(*this);
    return m_choice;
}

void ZoneDialog::listMatches() {
    const std::string search = searchable(txtSearch.text());
    m_rowZones = {""};
    std::vector<std::string> items{systemZoneCaption};
    for (const std::string& name : m_names) {
        std::string item = listedName(name);
        if (searchable(item).find(search) != std::string::npos) {
            m_rowZones.push_back(name);
            items.push_back(std::move(item));
        }
    }
    lstZones.setItems(std::move(items));

    select(rowToSelect(search));
}

int ZoneDialog::rowToSelect(const std::string& search) const {
    // The system's row is always listed, but it counts as found only when the search matches
    // its caption: typing a city moves the selection to the city.
    const bool systemFound = searchable(systemZoneCaption).find(search) != std::string::npos;
    const auto kept = std::find(m_rowZones.begin(), m_rowZones.end(), m_selected);
    if (kept != m_rowZones.end() && (kept != m_rowZones.begin() || systemFound)) {
        return static_cast<int>(kept - m_rowZones.begin());
    }
    // The selection fell out of the search: the first row found is the best match, so that
    // Enter after typing takes it.
    if (systemFound) {
        return 0;
    }
    return m_rowZones.size() > 1 ? 1 : ListBox::noSelection;
}

void ZoneDialog::select(int row) {
    lstZones.setSelectedIndex(row);
    lstZonesSelectionChange();
}

void ZoneDialog::txtSearchChange() {
    listMatches();
}

void ZoneDialog::lstZonesSelectionChange() {
    const int row = lstZones.selectedIndex();
    if (row == ListBox::noSelection) {
        // Nothing is taken from a search that found nothing; the old selection comes back
        // when the search finds it again, and with it its proposal. Meanwhile no place shows
        // that is not the one chosen.
        cmdOK.setEnabled(false);
        if (m_proposing) {
            txtCaption.setText("");
        }
        return;
    }
    m_selected = m_rowZones[static_cast<std::size_t>(row)];
    cmdOK.setEnabled(true);
    proposeCaption();
}

// The clock's own zone keeps the clock's own caption (empty, or the place it proposed), so that
// OK on a dialog the user left alone changes nothing; another zone proposes its place.
void ZoneDialog::proposeCaption() {
    if (m_proposing) {
        txtCaption.setText(m_selected == m_openedZone ? m_openedCaption : zoneCaption(m_selected));
    }
}

// From the first edit on, the box holds the user's caption, an empty one too.
void ZoneDialog::txtCaptionChange() {
    m_proposing = false;
}

void ZoneDialog::cmdOKClick() {
    const int row = lstZones.selectedIndex();
    if (row == ListBox::noSelection) {
        return;
    }
    m_choice =
        ZoneChoice{m_rowZones[static_cast<std::size_t>(row)], captionText(txtCaption.text())};
    // Hiding ends the modal showing; choose then destroys the window.
    m_platform.hideWindow(*this);
}

void ZoneDialog::cmdCancelClick() {
    m_choice = std::nullopt;
    m_platform.hideWindow(*this);
}

} // namespace horvane
