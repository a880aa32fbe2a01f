#pragma once

#include "ports/WindowSystem.h"
#include "support/FakeRecord.h"

#include <functional>
#include <map>
#include <vector>

namespace horvane {

// Windows on a virtual screen: recorded window calls, text measured by a fixed size per
// character and line, and the popup menu's choice scripted by the test.
class FakeWindowSystem : public virtual WindowSystem, public virtual FakeRecord {
public:
    void createWindow(Form& form) override;
    void destroyWindow(Form& form) override;
    void showWindow(Form& form) override;
    void hideWindow(Form& form) override;
    void showModal(Form& dialog, Form& owner) override;
    bool inModalLoop() const override { return modalDepth > 0; }
    bool hasTrayHost() const override { return trayHost; }
    Rect windowRect(const Form& form) const override;
    void setWindowRect(Form& form, const Rect& rect) override;
    std::vector<Rect> monitors() const override { return desktop; }
    Size measureText(const FontSpec& font, const std::string& text) const override;
    void setStacking(Form& form, Stacking stacking) override;
    void setWindowLook(Form& form, const WindowLook& look) override { looks[&form] = look; }
    void paintPicture(Form& form, const Picture& picture) override;
    void clearDrawing(Form& form) override;
    void showPopupMenu(Form& menuOwner, Form& at) override;
    void quit() override { calls.push_back("quit"); }

    std::vector<Rect> desktop{{0, 0, 1024, 768}}; // one monitor unless a test says otherwise
    // Pixels per character and per line for measured text.
    double charWidth = 8;
    double lineHeight = 16;
    std::map<const Form*, Rect> windows;
    std::map<const Form*, Stacking> stacking;
    std::map<const Form*, WindowLook> looks;
    std::map<const Form*, bool> shown;
    std::map<const Form*, std::string> painted; // path of the picture painted, if any
    bool trayHost = true;                       // the desktop has a system tray
    // Runs while a modal dialog is shown (the user's actions in it).
    std::function<void(Form&)> whileModal;
    // Runs while the popup menu is open: the item the user chooses, if any.
    std::function<MenuItem*(Form&)> chooseMenuItem;
};

} // namespace horvane
