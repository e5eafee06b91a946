/*
 * Converts between pairs of hexadecimal digits and byte values for the Encorva text steps.
 */
#include "encorva/hex_text.h"

namespace paloma {
namespace {

// -1 marks a character that is not a hexadecimal digit, where ReadHexPair stops.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int ReadHexPair(std::string_view digits) {
    int value = 0;
    for (std::size_t i = 0; i < digits.size() && i < 2; ++i) {
        const int digit = HexDigit(digits[i]);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

void AppendHexPair(std::string& out, int value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The masks keep each index within 0..15, so only the low eight bits of value are written.
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

}  // namespace paloma
