/*
 * Turns clicks on the on-screen keyboard panel into key input and delivers it to whichever control
 * model.keyboardTarget names. Stroke maps a key element to text, Enter or Backspace. ClickKey
 * handles Caps itself and routes every other stroke. ClickClose hides the panel through the main
 * window, and SetKeyboardLetters relabels the keys and tells model listeners.
 */
#include "kiosk/shell/on_screen_keyboard.h"

namespace paloma {

OnScreenKeyboard::OnScreenKeyboard(OnScreenKeyboardDependencies deps) : deps_(deps) {}

std::optional<KeyInput> OnScreenKeyboard::Stroke(const OnScreenKeyboardKeys& keys, int element) {
    const KeyboardKey* key = keys.key(element);
    // Unknown elements and Caps produce no input; ClickKey handles Caps before Stroke is reached.
    if (key == nullptr || element == OnScreenKeyboardKeys::kCaps) return std::nullopt;
    if (element == OnScreenKeyboardKeys::kSpace) return KeyInput{KeyInput::Kind::Text, " "};
    if (element == OnScreenKeyboardKeys::kEnter) return KeyInput{KeyInput::Kind::Enter, {}};
    if (element == OnScreenKeyboardKeys::kDelete) return KeyInput{KeyInput::Kind::Backspace, {}};
    return KeyInput{KeyInput::Kind::Text, key->caption};
}

void OnScreenKeyboard::ClickKey(int element) {
    MainWindowModel& model = deps_.model;
    if (element == OnScreenKeyboardKeys::kCaps) {
        model.keyboardKeys.ToggleCaps();
        model.changed.emit();
        return;
    }
    const std::optional<KeyInput> stroke = Stroke(model.keyboardKeys, element);
    if (!stroke) return;

    const KeyboardTarget target = model.keyboardTarget;
    switch (target.kind) {
        case KeyboardTarget::Kind::None:
            return;
        case KeyboardTarget::Kind::AddressBox:
            // The address box types through its own mirror and skips the hooks.
            return deps_.addressBar.TypeThroughMirror(*stroke);
        case KeyboardTarget::Kind::TabBrowser:
            // A tab browser is focused first when it still exists; a missing one still gets the
            // hook call.
            if (Browser* browser = deps_.tabs.browser(target.index)) browser->setFocus();
            break;
        case KeyboardTarget::Kind::MailField:
        case KeyboardTarget::Kind::LoginField:
            break;
    }
    deps_.hooks.typeIntoControl(target, *stroke);
}

void OnScreenKeyboard::ClickClose() {
    deps_.window.ShowKeyboardPanel(PanelVisibility::Hidden);
}

void OnScreenKeyboard::SetKeyboardLetters(std::string_view letters) {
    deps_.model.keyboardKeys.SetLetters(letters);
    deps_.model.changed.emit();
}

}  // namespace paloma
