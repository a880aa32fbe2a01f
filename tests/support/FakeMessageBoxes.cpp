/*
 * Records each message box in calls and messages, then runs the test's whileMessage script with
 * modalDepth raised, as if the box were open.
 */
#include "support/FakeMessageBoxes.h"

namespace horvane {

void FakeMessageBoxes::messageBox(const std::string& text, MessageIcon icon,
                                  const std::string& title) {
    ShownMessage message{text, icon, title};
    calls.push_back("message " + title);
    messages.push_back(message);
    if (whileMessage) {
        ++modalDepth;
        whileMessage(message);
        --modalDepth;
    }
}

} // namespace horvane
