#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ports/geometry.h"

namespace paloma {

enum class KeyShade { Light, Dark };   // letters and digits light, the others darker
enum class KeyFont { Normal, Small };  // the three address-part keys use the small one
enum class LetterCase { Lower, Upper };

// One key of the on-screen keyboard (an element of cmdKey).
struct KeyboardKey {
    int element = 0;
    std::string caption;
    TwipsRect rect;  // inside the panel, in twips
    KeyShade shade = KeyShade::Dark;
    KeyFont font = KeyFont::Normal;
};

// The 61 keys of the on-screen keyboard on their four rows, with their current
// captions. The letter keys (elements 10 to 35) change case with the caps key
// and take a keyboard plug-in's letter layout; the other keys never change.
class OnScreenKeyboardKeys {
public:
    static constexpr int kKeyCount = 61;
    static constexpr int kFirstLetter = 10;
    static constexpr int kLastLetter = 35;
    static constexpr int kSpace = 38;
    static constexpr int kEnter = 39;
    static constexpr int kCaps = 49;
    static constexpr int kDelete = 50;
    static constexpr int kKeySize = 615;
    static constexpr TwipsRect kCloseButton{0, 0, 615, 615};  // Command2

    OnScreenKeyboardKeys();

    // Every key, indexed by its element number.
    const std::vector<KeyboardKey>& keys() const { return keys_; }
    // nullptr outside 0 to 60.
    const KeyboardKey* key(int element) const;

    // Character i of `letters` (from 1) becomes the caption of element 9 + i.
    // Only the 26 letter keys are relabelled; further characters are ignored.
    void SetLetters(std::string_view letters);
    void SetLetterCase(LetterCase letterCase);
    // The caps key: lower case when element 10 shows an upper-case letter (or
    // no letter at all), upper case when it shows a lower-case one.
    void ToggleCaps();
    LetterCase letterCase() const;

private:
    std::vector<KeyboardKey> keys_;
};

}  // namespace paloma
