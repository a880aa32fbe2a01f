#pragma once

#include "ports/CommonDialogs.h"
#include "support/FakeRecord.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace horvane {

// The colour, font and file pickers: each pops the next scripted answer; none means cancel.
// What each was started at is recorded.
class FakeCommonDialogs : public virtual CommonDialogs, public virtual FakeRecord {
public:
    bool chooseColour(Colour& colour) override;
    bool chooseFont(FontSpec& font) override;
    bool chooseOpenFile(FileDialogRequest& request) override;

    std::deque<std::optional<Colour>> colourAnswers;
    std::deque<std::optional<FontSpec>> fontAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<Colour> colourRequests; // the colour each colour dialog started at
    std::vector<FontSpec> fontRequests; // the font each font dialog started at
};

} // namespace horvane
