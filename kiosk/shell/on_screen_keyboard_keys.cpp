/*
 * Builds the table of the 61 on-screen keyboard keys and keeps their captions current. The
 * constructor fills a vector indexed by element number: digits 0 to 9 on row 0, letters 10 to 35
 * on rows 1 to 3 from kLetterRows, and elements 36 to 60 from kOtherKeys. Each element gets
 * exactly one slot. After that, only the letter captions change. SetLetters takes a plug-in's
 * layout, and SetLetterCase and ToggleCaps rewrite the letter captions. letterCase reads the
 * current case back from element 10 alone.
 */
#include "kiosk/shell/on_screen_keyboard_keys.h"

#include <array>

#include "kiosk/shell/utf8_text.h"

namespace paloma {

namespace {

// The top edge of each row in twips, 720 apart. A key is 615 high, so each row leaves a 105 twip
// gap below it.
constexpr std::array<int, 4> kRowTops{120, 840, 1560, 2280};
// The distance between the left edges of neighbouring standard keys: 615 for the key plus a 105
// twip gap.
constexpr int kKeyStep = 720;
constexpr int kWideKey = 735;

// The width defaults to the standard key size and the font to Normal. The shade is not stored here
// because every key placed from this table is Dark.
struct Place {
    int element;
    std::string_view caption;
    int row;  // 0..3
    int left;
    int width = OnScreenKeyboardKeys::kKeySize;
    KeyFont font = KeyFont::Normal;
};

// The keys that are not letters or digits, row by row, left to right.
constexpr std::array<Place, 25> kOtherKeys{{
    {60, "-", 0, 720},
    {40, "@", 0, 8640},
    {41, "?", 0, 9360},
    {55, "&", 0, 10080},
    {56, "%", 0, 10800},
    {57, "www.", 1, 120, kWideKey, KeyFont::Small},
    {51, "$", 1, 960},
    {42, "!", 1, 8880},
    {43, "\"", 1, 9600},
    {48, "'", 1, 10320},
    {52, ":", 1, 11040},
    {58, ".com", 2, 120, kWideKey, KeyFont::Small},
    {50, "DEL", 2, 960, kWideKey},
    {39, "ENTER", 2, 8280, 1215},
    {44, "\xC2\xA3", 2, 9600},  // the pound sign
    {45, "/", 2, 10320},
    {53, ";", 2, 11040},
    {59, ".co.uk", 3, 120, kWideKey, KeyFont::Small},
    {49, "caps", 3, 960, 855},
    {36, ",", 3, 6960},
    {37, ".", 3, 7680},
    {38, "SPACE", 3, 8400, 1095},
    {46, "(", 3, 9600},
    {47, ")", 3, 10320},
    {54, "#", 3, 11040},
}};

// The rows of letters: their first element, captions and first left edge.
struct LetterRow {
    int firstElement;
    std::string_view letters;
    int row;
    int left;
};

// Each row starts 120 twips further right than the one above. For example, P is element 19, and
// its left edge is 1680 + 9 * 720 = 8160.
constexpr std::array<LetterRow, 3> kLetterRows{{
    {10, "QWERTYUIOP", 1, 1680},
    {20, "ASDFGHJKL", 2, 1800},
    {29, "ZXCVBNM", 3, 1920},
}};

constexpr std::string_view kDigits = "1234567890";
constexpr int kDigitsLeft = 1440;

}  // namespace

// keys_ starts with 61 default keys. Each slot is then overwritten exactly once, so
// keys_[i].element == i.
OnScreenKeyboardKeys::OnScreenKeyboardKeys() : keys_(kKeyCount) {
    const auto put = [this](int element, std::string_view caption, int row, int left, int width,
                            KeyShade shade, KeyFont font) {
        keys_[static_cast<std::size_t>(element)] = {
            element,
            std::string(caption),
            {left, kRowTops[static_cast<std::size_t>(row)], width, kKeySize},
            shade,
            font};
    };
    // Digit i is element i. For example, "0" is element 9, with its left edge at 1440 + 9 * 720 =
    // 7920.
    for (std::size_t i = 0; i < kDigits.size(); ++i) {
        const int element = static_cast<int>(i);
        put(element, kDigits.substr(i, 1), 0, kDigitsLeft + element * kKeyStep, kKeySize,
            KeyShade::Light, KeyFont::Normal);
    }
    for (const LetterRow& row : kLetterRows) {
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            const int offset = static_cast<int>(i);
            put(row.firstElement + offset, row.letters.substr(i, 1), row.row,
                row.left + offset * kKeyStep, kKeySize, KeyShade::Light, KeyFont::Normal);
        }
    }
    for (const Place& place : kOtherKeys) {
        put(place.element, place.caption, place.row, place.left, place.width, KeyShade::Dark,
            place.font);
    }
}

// Returns nullptr for out-of-range elements, so callers can pass any int.
const KeyboardKey* OnScreenKeyboardKeys::key(int element) const {
    if (element < 0 || element >= kKeyCount) return nullptr;
    return &keys_[static_cast<std::size_t>(element)];
}

void OnScreenKeyboardKeys::SetLetters(std::string_view letters) {
    int element = kFirstLetter;
    // Letters are split by UTF-8 character, not by byte, so a multi-byte letter fills one key.
    // When there are fewer than 26 characters, the remaining keys keep their old captions.
    for (std::string& character : Utf8Text::Characters(letters)) {
        // Checked before writing, so the 27th character and any after it are dropped.
        if (element > kLastLetter) return;
        keys_[static_cast<std::size_t>(element++)].caption = std::move(character);
    }
}

void OnScreenKeyboardKeys::SetLetterCase(LetterCase letterCase) {
    for (int element = kFirstLetter; element <= kLastLetter; ++element) {
        std::string& caption = keys_[static_cast<std::size_t>(element)].caption;
        caption = letterCase == LetterCase::Upper ? Utf8Text::ToUpper(caption)
                                                  : Utf8Text::ToLower(caption);
    }
}

void OnScreenKeyboardKeys::ToggleCaps() {
    SetLetterCase(letterCase() == LetterCase::Lower ? LetterCase::Upper : LetterCase::Lower);
}

LetterCase OnScreenKeyboardKeys::letterCase() const {
    // Only element 10 is inspected. A caption that is not lower case, or holds no letter, counts
    // as Upper, so ToggleCaps then lowers.
    return Utf8Text::IsLower(keys_[kFirstLetter].caption) ? LetterCase::Lower : LetterCase::Upper;
}

}  // namespace paloma
