#pragma once

#include "ports/MessageBoxes.h"
#include "support/FakeRecord.h"

#include <functional>
#include <string>
#include <vector>

namespace horvane {

// A message box as the fake records it.
struct ShownMessage {
    std::string text;
    MessageIcon icon;
    std::string title;
    bool operator==(const ShownMessage&) const = default;
};

// Message boxes recorded, with the user's doings while one shows scripted by the test.
class FakeMessageBoxes : public virtual MessageBoxes, public virtual FakeRecord {
public:
    void messageBox(const std::string& text, MessageIcon icon, const std::string& title) override;

    std::vector<ShownMessage> messages;
    // Runs while a message box is shown.
    std::function<void(const ShownMessage&)> whileMessage;
};

} // namespace horvane
