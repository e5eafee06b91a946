#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace paloma {

// The little UTF-8 handling the address box and the on-screen keyboard need:
// characters as whole sequences, and letter case for ASCII and Latin-1 letters.
// A byte that starts no valid sequence counts as one character of its own.
class Utf8Text {
public:
    static std::vector<std::string> Characters(std::string_view text);
    // The position of the character before `position` (0 at the start).
    static std::size_t PreviousCharacter(std::string_view text, std::size_t position);
    // Nearest character boundary at or before `position`, within the text.
    static std::size_t Boundary(std::string_view text, std::size_t position);
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    static bool IsLower(std::string_view text) { return ToUpper(text) != text; }
};

}  // namespace paloma
