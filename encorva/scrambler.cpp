/*
 * Converts text to two hex digits per character and back. Each character code gets kOffset added
 * and is rotated right by the object's own count; the reverse rotates left and subtracts kOffset.
 */
#include "encorva/scrambler.h"

#include "encorva/bit_ops.h"
#include "encorva/hex_text.h"

namespace paloma {

bool Scrambler::ECVA(std::string_view plain, std::string& scrambled) const {
    if (plain.size() > kEncorvaMaxTextLength) return false;
    std::string result;
    result.reserve(plain.size() * 2);
    for (const char c : plain) {
        // With rotation 6, 'h' is 104, plus 21 gives 125, and rotating right gives 0xF5, written
        // as "F5".
        const auto shifted = static_cast<std::int16_t>(static_cast<unsigned char>(c) + kOffset);
        AppendHexPair(result, BitOps::BitRot(BitOps::BRight, rotation_, shifted));
    }
    scrambled = std::move(result);
    return true;
}

bool Scrambler::ECVB(std::string_view scrambled, std::string& plain) const {
    if (scrambled.size() > kEncorvaMaxTextLength) return false;
    std::string result;
    result.reserve((scrambled.size() + 1) / 2);
    for (std::size_t i = 0; i < scrambled.size(); i += 2) {
        const auto value = static_cast<std::int16_t>(ReadHexPair(scrambled.substr(i, 2)));
        const int code = BitOps::BitRot(BitOps::BLeft, rotation_, value) - kOffset;
        // A pair such as "00" rotates to a value below 21, which no scrambled character yields.
        if (code < 0) return false;
        result += static_cast<char>(code);
    }
    plain = std::move(result);
    return true;
}

}  // namespace paloma
