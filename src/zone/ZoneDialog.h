#pragma once

#include "base/Types.h"
#include "clock/ZoneChoice.h"
#include "form/Control.h"
#include "form/Form.h"

#include <optional>
#include <string>
#include <vector>

namespace horvane {

class Platform;

// The time zone dialog: a search box over the zone database's names, with the system's own zone
// first, from which the user picks one zone for a clock, and the caption the clock shows with it.
// Until the user types a caption, the box proposes the chosen zone's place, unless the clock
// already has a caption of its own (the place its zone proposes is none). It only answers what was
// chosen; it neither stores the choice nor converts any time.
class ZoneDialog : public Form {
public:
    explicit ZoneDialog(Platform& platform);

    // Shows the dialog over owner at the given stacking, starting at the clock's zone ("" = the
    // system's) and caption; returns the chosen zone ("" for the system's) with the caption the
    // user left in the box, or nullopt when the user cancels.
    std::optional<ZoneChoice> choose(const ZoneChoice& current, Form& owner, Stacking stacking);

    Label lblSearch{"lblSearch"};
    TextBox txtSearch{"txtSearch"};
    ListBox lstZones{"lstZones"};
    Label lblCaption{"lblCaption"};
    TextBox txtCaption{"txtCaption"};
    Button cmdOK{"cmdOK"};
    Button cmdCancel{"cmdCancel"};

    void txtSearchChange();
    void lstZonesSelectionChange();
    void txtCaptionChange();
    void cmdOKClick();
    void cmdCancelClick();
    void closeBoxClicked() override { cmdCancelClick(); }

private:
    void buildLayout();
    // Lists the system's zone and every name the search matches, keeping the selected zone
    // selected while it is listed.
    void listMatches();
    int rowToSelect(const std::string& search) const;
    void select(int row);
    void proposeCaption();

    Platform& m_platform;
    // The names on offer in this showing: the database's, and a current name it lacks.
    std::vector<std::string> m_names;
    // The zone of each row of the list; "" is the system's zone.
    std::vector<std::string> m_rowZones;
    // The zone last selected, kept apart from the rows, which the search rebuilds.
    std::string m_selected;
    // The zone the dialog opened at, whose caption is the clock's own.
    std::string m_openedZone;
    // The clock's caption when the dialog opened.
    std::string m_openedCaption;
    // True while the caption box follows the selection: the clock had no caption, or the one its
    // zone proposes, and the user has not typed in the box (an emptied box counts as typed).
    bool m_proposing = false;
    std::optional<ZoneChoice> m_choice;
};

} // namespace horvane
