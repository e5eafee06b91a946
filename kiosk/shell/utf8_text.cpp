/*
 * Steps through UTF-8 one sequence at a time with sequenceLength, which counts a byte as a
 * one-byte character unless it is a lead byte followed by enough continuation bytes. Boundary and
 * PreviousCharacter rescan from the start of the text on every call. Case conversion touches only
 * ASCII letters and Latin-1 letters behind the lead byte 0xC3, so the byte length never changes.
 */
#include "kiosk/shell/utf8_text.h"

namespace paloma {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid sequence starting at `position`, or 1.
std::size_t sequenceLength(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = 1;
    // ASCII, continuation bytes, 0xC0, 0xC1 and anything above 0xF4 keep length 1.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    // A sequence cut off by the end, or broken by a non-continuation byte, falls back to one byte.
    if (position + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[position + i]))) return 1;
    }
    return length;
}

// Latin-1 letters U+00C0..U+00DE (not U+00D7) and U+00E0..U+00FE (not U+00F7)
// are two bytes, 0xC3 and one of 0x80..0x9E or 0xA0..0xBE.
enum class Case { Upper, Lower };

std::string convert(std::string_view text, Case wanted) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size();) {
        auto byte = static_cast<unsigned char>(result[i]);
        const std::size_t length = sequenceLength(result, i);
        if (length == 1 && byte < 0x80) {
            if (wanted == Case::Upper && byte >= 'a' && byte <= 'z') result[i] = char(byte - 32);
            if (wanted == Case::Lower && byte >= 'A' && byte <= 'Z') result[i] = char(byte + 32);
        } else if (length == 2 && byte == 0xC3) {
            const auto second = static_cast<unsigned char>(result[i + 1]);
            // Upper and lower Latin-1 letters differ by 0x20 in the second byte, e.g. C3 A9
            // becomes C3 89.
            if (wanted == Case::Upper && second >= 0xA0 && second <= 0xBE && second != 0xB7)
                result[i + 1] = char(second - 0x20);
            if (wanted == Case::Lower && second >= 0x80 && second <= 0x9E && second != 0x97)
                result[i + 1] = char(second + 0x20);
        }
        // Skipping whole sequences keeps continuation bytes away from the ASCII branch.
        i += length;
    }
    return result;
}

}  // namespace

std::vector<std::string> Utf8Text::Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::size_t Utf8Text::PreviousCharacter(std::string_view text, std::size_t position) {
    // Snaps first, then keeps the start of the last sequence before it: in "aé" (61 C3 A9)
    // position 3 gives 1.
    position = Boundary(text, position);
    std::size_t previous = 0;
    for (std::size_t i = 0; i < position;) {
        previous = i;
        i += sequenceLength(text, i);
    }
    return previous;
}

std::size_t Utf8Text::Boundary(std::string_view text, std::size_t position) {
    if (position >= text.size()) return text.size();
    std::size_t boundary = 0;
    // Uses <= so a position inside a sequence finds that sequence's start: in "aé" position 2
    // gives 1.
    for (std::size_t i = 0; i <= position;) {
        boundary = i;
        i += sequenceLength(text, i);
    }
    return boundary;
}

std::string Utf8Text::ToUpper(std::string_view text) {
    return convert(text, Case::Upper);
}

std::string Utf8Text::ToLower(std::string_view text) {
    return convert(text, Case::Lower);
}

}  // namespace paloma
