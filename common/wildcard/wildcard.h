#pragma once

#include <string>
#include <string_view>

namespace paloma {

// Whether letters must agree in capitals. Only ASCII letters are folded; every other
// byte is compared as it stands.
enum class Case { Sensitive, Insensitive };

// The one wildcard matcher of every list in the system. The pattern must match the
// whole text:
//   *        any run of characters, also none
//   ?        any one character
//   #        any one digit 0-9
//   [abc]    one character of the set; ranges such as [a-z] are allowed
//   [!abc]   one character not in the set
//   anything else matches itself ("]" and "!" outside a group included).
// Inside a group, "-" first or last is itself, "[" is itself, and the group ends at the
// first "]"; "[]" matches no character and "[!]" matches any one.
// Characters are UTF-8 code points; a byte that is not part of valid UTF-8 is one
// character of its own.
//
// Invalid patterns match nothing: a "[" without its closing "]" and a range whose ends
// are reversed ("[z-a]"). An allow-list entry that cannot be read thus allows nothing.
//
// Case::Sensitive is the default; Case::Insensitive lower-cases both sides first (so
// "[Z-a]" becomes the reversed, invalid "[z-a]").
bool WildcardMatch(std::string_view text, std::string_view pattern,
                   Case letterCase = Case::Sensitive);

// False for the invalid patterns described above.
bool IsValidWildcard(std::string_view pattern);

// The text with A-Z turned into a-z and every other byte kept.
std::string ToLowerAscii(std::string_view text);

}  // namespace paloma
