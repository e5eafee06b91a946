#pragma once

#include <string>

namespace paloma {

// The control that receives the on-screen keyboard's strokes.
struct KeyboardTarget {
    enum class Kind { None, AddressBox, TabBrowser, MailField, LoginField };
    Kind kind = Kind::None;
    int index = 0;  // browser element or field number

    friend bool operator==(const KeyboardTarget&, const KeyboardTarget&) = default;
};

// One stroke of the on-screen keyboard: text typed as it stands, or one of the
// two editing keys.
struct KeyInput {
    enum class Kind { Text, Enter, Backspace };
    Kind kind = Kind::Text;
    std::string text;  // UTF-8; only for Text

    friend bool operator==(const KeyInput&, const KeyInput&) = default;
};

}  // namespace paloma
