/*
 * Forwards the free wildcard functions to WildcardPattern, folding ASCII case first when asked.
 */
#include "common/wildcard/wildcard.h"

#include "common/wildcard/wildcard_pattern.h"

namespace paloma {

bool WildcardMatch(std::string_view text, std::string_view pattern, Case letterCase) {
    if (letterCase == Case::Insensitive) {
        // Both sides are lowered before validity is checked, so it is the lowered pattern that
        // must be valid.
        return WildcardMatch(ToLowerAscii(text), ToLowerAscii(pattern), Case::Sensitive);
    }
    if (!WildcardPattern::IsValid(pattern)) return false;
    return WildcardPattern::MatchValidPattern(text, pattern);
}

bool IsValidWildcard(std::string_view pattern) {
    return WildcardPattern::IsValid(pattern);
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Bytes of multi-byte UTF-8 are all 0x80 or above, so they never change.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace paloma
