/*
 * Holds toolbar captions by button number. They are filled with built-in defaults at construction
 * and overwritten from the key table when lang.ini is read.
 */
#include "kiosk/config/button_captions.h"

namespace paloma {

const std::array<ButtonCaptions::Key, 15>& ButtonCaptions::keys() {
    // Button numbers skip values such as 6, 10 and 12; those slots have no key and keep an empty
    // caption.
    static const std::array<Key, 15> table{{
        {"back", 1, "Back"},
        {"forward", 2, "Forward"},
        {"home", 3, "Home"},
        {"stop", 4, "Stop"},
        {"refresh", 5, "Refresh"},
        {"search", 7, "Search"},
        {"mail", 8, "Mail"},
        {"print", 9, "Print"},
        {"keyboard", 11, "Keyboard"},
        {"news", 13, "News"},
        {"chat", 14, "Chat"},
        {"newtab", 16, "New Tab"},
        {"up", 18, "Up"},
        {"down", 19, "Down"},
        {"logoff", 21, "Log Off"},
    }};
    return table;
}

ButtonCaptions::ButtonCaptions() {
    for (const Key& key : keys())
        captions_[key.button] = key.defaultCaption;
}

const std::string& ButtonCaptions::caption(int buttonNumber) const {
    static const std::string empty;
    // Slot 0 is never filled. Numbers outside 1..22 get the shared empty string, and setCaption
    // ignores them.
    if (buttonNumber < 1 || buttonNumber > kButtonCount) return empty;
    return captions_[buttonNumber];
}

void ButtonCaptions::setCaption(int buttonNumber, std::string caption) {
    if (buttonNumber < 1 || buttonNumber > kButtonCount) return;
    captions_[buttonNumber] = std::move(caption);
}

}  // namespace paloma
