#pragma once

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace horvane {

class Platform;

// The time zone dialog: a search box over the zone database's names, with the system's own zone
// first, from which the user picks one zone for a clock. It only answers which zone was chosen;
// it neither stores the choice nor converts any time.
class frmTimeZone : public Form {
public:
    explicit frmTimeZone(Platform& platform);

    // Shows the dialog over owner at the given stacking, starting at current ("" = the system's
    // zone); returns the chosen IANA name ("" for the system's zone), or nullopt when the user
    // cancels.
    std::optional<std::string> choose(const std::string& current, Form& owner, Stacking stacking);

    Label lblSearch{"lblSearch"};
    TextBox txtSearch{"txtSearch"};
    ListBox lstZones{"lstZones"};
    Button cmdOK{"cmdOK"};
    Button cmdCancel{"cmdCancel"};

    void txtSearchChange();
    void lstZonesSelectionChange();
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

    Platform& m_platform;
    // The names on offer in this showing: the database's, and a current name it lacks.
    std::vector<std::string> m_names;
    // The zone of each row of the list; "" is the system's zone.
    std::vector<std::string> m_rowZones;
    // The zone last selected, kept apart from the rows, which the search rebuilds.
    std::string m_selected;
    std::optional<std::string> m_choice;
};

} // namespace horvane
