#pragma once

#include <string>
#include <vector>

#include "kiosk/config/button_captions.h"
#include "kiosk/config/kiosk_settings.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/shell/shell_metrics.h"

namespace paloma {

enum class ButtonKind { Button, DropDown, Separator };

// One button of Toolbar1 as the view shows it.
struct ToolbarButton {
    int number = 0;   // 1..22, the fixed order
    std::string key;  // what a click dispatches on; empty for separators
    std::string caption;
    int picture = 0;  // 0: none
    ButtonKind kind = ButtonKind::Button;
    bool visible = true;
    bool enabled = true;
    double width = shell_metrics::kButtonWidth;
};

// One entry of the Search button's drop-down menu.
struct SearchMenuEntry {
    std::string key;
    std::string text;

    friend bool operator==(const SearchMenuEntry&, const SearchMenuEntry&) = default;
};

// The 22 buttons of the toolbar in their fixed order, their visibility rules,
// captions and the search menu.
class Toolbar {
public:
    static constexpr int kButtonCount = 22;
    static constexpr int kHomeButton = 3;
    static constexpr int kSearchButton = 7;
    static constexpr int kPrintButton = 9;
    static constexpr int kKeyboardButton = 11;
    static constexpr int kLogOffButton = 21;
    static constexpr int kConfigPicture = 13;

    explicit Toolbar(AppMode mode);

    const std::vector<ToolbarButton>& buttons() const { return buttons_; }
    // Button by number 1..22; nullptr outside.
    const ToolbarButton* button(int number) const;
    ToolbarButton* button(int number);
    const ToolbarButton* buttonByKey(const std::string& key) const;

    // Every non-empty caption of a caption file replaces the default caption;
    // the key stays. In Control Mode button 3 keeps "Config".
    void applyCaptions(const ButtonCaptions& captions);
    // Visibility of buttons 7 to 22 by the settings and plug-ins.
    void applyVisibility(const KioskSettings& settings, const PluginFlags& plugins);
    // Long captions never widen the buttons.
    void resetButtonWidths();
    double VisibleButtonsWidth() const;

    static std::vector<SearchMenuEntry> searchMenu(const KioskSettings& settings);

private:
    AppMode mode_;
    std::vector<ToolbarButton> buttons_;
};

}  // namespace paloma
