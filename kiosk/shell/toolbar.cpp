/*
 * Builds the 22 toolbar buttons from a fixed table of key, picture and kind, then changes their
 * captions, visibility and widths in place. The constructor fills buttons_ once, in table order,
 * so button number n always sits at index n-1; button(), applyVisibility and the Control-mode
 * override of button 3 all depend on that. Captions and visibility come from objects the caller
 * passes in, and searchMenu is a static helper that reads only the settings.
 */
#include "kiosk/shell/toolbar.h"

namespace paloma {

namespace {

struct ButtonDefinition {
    const char* key;
    int picture;
    ButtonKind kind;
};

// One row per button in number order; separators have an empty key and picture 0.
constexpr ButtonDefinition kDefinitions[Toolbar::kButtonCount] = {
    {"Back", 1, ButtonKind::Button},     {"Forward", 2, ButtonKind::Button},
    {"Home", 3, ButtonKind::Button},     {"Stop", 4, ButtonKind::Button},
    {"Refresh", 5, ButtonKind::Button},  {"", 0, ButtonKind::Separator},
    {"Search", 6, ButtonKind::DropDown}, {"Mail", 7, ButtonKind::Button},
    {"Print", 8, ButtonKind::Button},    {"", 0, ButtonKind::Separator},
    {"Keyboard", 9, ButtonKind::Button}, {"", 0, ButtonKind::Separator},
    {"News", 10, ButtonKind::Button},    {"Chat", 11, ButtonKind::Button},
    {"", 0, ButtonKind::Separator},      {"New Tab", 12, ButtonKind::Button},
    {"", 0, ButtonKind::Separator},      {"Up", 14, ButtonKind::Button},
    {"Down", 15, ButtonKind::Button},    {"", 0, ButtonKind::Separator},
    {"Log Off", 16, ButtonKind::Button}, {"", 0, ButtonKind::Separator},
};

}  // namespace

Toolbar::Toolbar(AppMode mode) : mode_(mode) {
    buttons_.reserve(kButtonCount);
    for (int number = 1; number <= kButtonCount; ++number) {
        const ButtonDefinition& definition = kDefinitions[number - 1];
        ToolbarButton button;
        button.number = number;
        button.key = definition.key;
        // The caption starts as the key; applyCaptions later replaces only the caption, so clicks
        // keep dispatching on the key.
        button.caption = definition.key;
        button.picture = definition.picture;
        button.kind = definition.kind;
        buttons_.push_back(button);
    }
    // In Control Mode button 3 (Home) becomes Config, with its own key, caption and picture
    // kConfigPicture.
    if (mode_ == AppMode::Control) {
        ToolbarButton& config = buttons_[kHomeButton - 1];
        config.key = "Config";
        config.caption = "Config";
        config.picture = kConfigPicture;
    }
}

const ToolbarButton* Toolbar::button(int number) const {
    if (number < 1 || number > kButtonCount) return nullptr;
    return &buttons_[number - 1];
}

ToolbarButton* Toolbar::button(int number) {
    if (number < 1 || number > kButtonCount) return nullptr;
    return &buttons_[number - 1];
}

const ToolbarButton* Toolbar::buttonByKey(const std::string& key) const {
    // Separators have empty keys, so an empty key returns nullptr rather than the first separator.
    if (key.empty()) return nullptr;
    for (const ToolbarButton& button : buttons_) {
        if (button.key == key) return &button;
    }
    return nullptr;
}

void Toolbar::applyCaptions(const ButtonCaptions& captions) {
    // Without a loaded caption file the defaults stay, even if captions were set.
    if (!captions.fromFile()) return;
    for (ToolbarButton& button : buttons_) {
        const std::string& caption = captions.caption(button.number);
        if (caption.empty()) continue;
        button.caption = caption;
    }
    // Set again after the loop because a caption file entry for button 3 would otherwise replace
    // Config.
    if (mode_ == AppMode::Control) buttons_[kHomeButton - 1].caption = "Config";
}

void Toolbar::applyVisibility(const KioskSettings& settings, const PluginFlags& plugins) {
    // Print and keyboard need both the registered plug-in and the setting; e.g. PBV on without the
    // print plug-in hides button 9, and separator 10 too unless Mail or Search is on.
    const bool print = plugins.printPluginRegistered && settings.PBV;
    const bool keyboard = plugins.keyboardPluginRegistered && settings.KBV;
    const bool news = !settings.DNP.empty();
    // Index 0 is padding so each index equals a button number; separators 10, 12, 15, 17, 20 and
    // 22 follow the buttons beside them.
    const bool visible[kButtonCount + 1] = {
        false,
        true,
        true,
        true,
        true,
        true,
        true,  // 1..6
        settings.SBV,
        settings.MBV,
        print,                                  // 7..9
        print || settings.MBV || settings.SBV,  // 10
        keyboard,
        keyboard,  // 11, 12
        news,
        settings.IIM,
        news || settings.IIM,  // 13..15
        true,
        true,  // 16, 17
        settings.ScBV,
        settings.ScBV,
        settings.ScBV,  // 18..20
        settings.LOBV,
        settings.LOBV,  // 21, 22
    };
    // Buttons 1 to 6 are never touched here and keep their current visibility.
    for (int number = 7; number <= kButtonCount; ++number) {
        buttons_[number - 1].visible = visible[number];
    }
}

void Toolbar::resetButtonWidths() {
    for (ToolbarButton& button : buttons_)
        button.width = shell_metrics::kButtonWidth;
}

double Toolbar::VisibleButtonsWidth() const {
    double width = 0.0;
    for (const ToolbarButton& button : buttons_) {
        if (button.visible) width += button.width;
    }
    return width;
}

std::vector<SearchMenuEntry> Toolbar::searchMenu(const KioskSettings& settings) {
    // The primary engine always comes first, even when empty; key and text are both the engine
    // string.
    std::vector<SearchMenuEntry> entries{{settings.PSE, settings.PSE}};
    for (const std::string* engine : {&settings.SSE1, &settings.SSE2, &settings.SSE3}) {
        if (engine->empty()) continue;
        entries.push_back({*engine, *engine});
    }
    return entries;
}

}  // namespace paloma
