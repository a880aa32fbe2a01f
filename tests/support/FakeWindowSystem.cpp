/*
 * Records each window call as a short text in the shared calls list and keeps each form's state in
 * maps keyed by the form's address: rectangle, shown flag, stacking, look and painted picture
 * path. A created window starts at the origin with the form's inner size and is not shown;
 * destroying it drops only its rectangle and shown flag. Modal dialogs and popup menus run the
 * test's scripted callbacks at once, inside the call.
 */
#include "support/FakeWindowSystem.h"

#include <algorithm>

namespace horvane {

void FakeWindowSystem::createWindow(Form& form) {
    calls.push_back("create " + form.name());
    windows[&form] = Rect{0, 0, form.innerSize.width, form.innerSize.height};
    shown[&form] = false;
}

void FakeWindowSystem::destroyWindow(Form& form) {
    calls.push_back("destroy " + form.name());
    windows.erase(&form);
    shown.erase(&form);
}

void FakeWindowSystem::showWindow(Form& form) {
    calls.push_back("show " + form.name());
    shown[&form] = true;
}

void FakeWindowSystem::hideWindow(Form& form) {
    calls.push_back("hide " + form.name());
    shown[&form] = false;
}

// The dialog is marked shown and stays so after the call; modalDepth rises only around whileModal,
// so inModalLoop is true just while that callback runs. A nested modal call from the callback
// deepens the count.
void FakeWindowSystem::showModal(Form& dialog, Form& owner) {
    calls.push_back("modal " + dialog.name() + " owner " + owner.name());
    shown[&dialog] = true;
    if (whileModal) {
        ++modalDepth;
        whileModal(dialog);
        --modalDepth;
    }
    calls.push_back("modal end " + dialog.name());
}

Rect FakeWindowSystem::windowRect(const Form& form) const {
    const auto it = windows.find(&form);
    // A form never created, or already destroyed, gives an empty Rect.
    return it == windows.end() ? Rect{} : it->second;
}

void FakeWindowSystem::setWindowRect(Form& form, const Rect& rect) {
    windows[&form] = rect;
}

Size FakeWindowSystem::measureText(const FontSpec&, const std::string& text) const {
    // A CR LF pair counts as one break, and a lone CR or LF as one each; for "ab\r\ncde", 2 lines
    // with at most 3 characters give 24 by 32 at the default sizes. Empty text gives width 0 and
    // one line's height.
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        if (text[i] == '\n' || text[i] == '\r') {
            ++lines;
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    return {static_cast<double>(longest) * charWidth, static_cast<double>(lines) * lineHeight};
}

void FakeWindowSystem::setStacking(Form& form, Stacking s) {
    // Indexed by the Stacking value as an int, so the texts follow the enum's order.
    static const char* const names[] = {"top", "normal", "bottom"};
    calls.push_back(std::string("stack ") + names[static_cast<int>(s)] + " " + form.name());
    stacking[&form] = s;
}

void FakeWindowSystem::paintPicture(Form& form, const Picture& picture) {
    calls.push_back("paint " + form.name());
    painted[&form] = picture.path;
}

void FakeWindowSystem::clearDrawing(Form& form) {
    calls.push_back("clear " + form.name());
    painted.erase(&form);
}

void FakeWindowSystem::showPopupMenu(Form& menuOwner, Form& at) {
    calls.push_back("popup " + menuOwner.name() + " at " + at.name());
    if (!chooseMenuItem) {
        return;
    }
    // The chosen item's onClick runs only when it is enabled and has a handler; a null choice does
    // nothing.
    MenuItem* item = chooseMenuItem(menuOwner);
    if (item && item->enabled() && item->onClick) {
        item->onClick();
    }
}

} // namespace horvane
