#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace paloma {

// One wildcard pattern (see common/wildcard/wildcard.h for the rules), read once so that
// testing it many times costs no parsing. It also tells which literal text every match
// must start and end with, which lets WildcardSet look up candidates instead of
// scanning every pattern.
class WildcardPattern {
public:
    enum class Kind {
        Invalid,  // an unclosed "[" or a reversed range: matches nothing
        Exact,    // no wildcard at all: matches only the same text
        Prefix,   // literal text followed by "*" only: matches what starts with it
        Suffix,   // "*" only followed by literal text: matches what ends with it
        General,  // anything else
    };

    explicit WildcardPattern(std::string pattern);

    const std::string& text() const { return pattern_; }
    Kind kind() const { return kind_; }

    // The literal bytes before the first wildcard and after the last one. A text the
    // pattern matches always starts with the first and ends with the second.
    std::string_view LiteralPrefix() const;
    std::string_view LiteralSuffix() const;
    // The longest run of literal bytes between wildcards (the first of equal runs). A
    // text the pattern matches always contains it.
    std::string_view LongestLiteral() const;

    bool Matches(std::string_view text) const;

    // The matcher itself, for a pattern already known to be valid.
    static bool MatchValidPattern(std::string_view text, std::string_view pattern);
    static bool IsValid(std::string_view pattern);

private:
    std::string pattern_;
    Kind kind_ = Kind::Invalid;
    std::uint32_t prefixLength_ = 0;
    std::uint32_t suffixLength_ = 0;
};

}  // namespace paloma
