#include "support/FakeCommonDialogs.h"

namespace horvane {

namespace {

// Pops the next scripted answer of a common dialog: a value is the user's
// choice, none (or no answer left) is a cancel.
template <typename T> bool takeAnswer(std::deque<std::optional<T>>& answers, T& choice) {
    if (answers.empty()) {
        return false;
    }
    const std::optional<T> answer = answers.front();
    answers.pop_front();
    if (!answer) {
        return false;
    }
    choice = *answer;
    return true;
}

} // namespace

bool FakeCommonDialogs::chooseColour(Colour& colour) {
    calls.push_back("colour dialog");
    colourRequests.push_back(colour);
    return takeAnswer(colourAnswers, colour);
}

bool FakeCommonDialogs::chooseFont(FontSpec& font) {
    calls.push_back("font dialog");
    fontRequests.push_back(font);
    return takeAnswer(fontAnswers, font);
}

bool FakeCommonDialogs::chooseOpenFile(FileDialogRequest& request) {
    calls.push_back("file dialog " + request.title);
    fileRequests.push_back(request);
    return takeAnswer(fileAnswers, request.fileName);
}

} // namespace horvane
