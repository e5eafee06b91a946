#pragma once

#include <string>
#include <string_view>

namespace paloma {

// The longest text any Encorva operation accepts: its position counters are signed
// 16-bit numbers.
inline constexpr std::size_t kEncorvaMaxTextLength = 32766;

// Reads up to two characters as a hexadecimal number. Reading stops at the first
// character that is not a hexadecimal digit, so "4G" reads as 4 and "G4" as 0.
int ReadHexPair(std::string_view digits);

// Appends `value` (0..255) as two uppercase hexadecimal digits.
void AppendHexPair(std::string& out, int value);

}  // namespace paloma
