/*
 * Decodes UTF-8 into code points, giving each undecodable byte its own value above the Unicode
 * range, and uses that decoding both to check "[...]" groups and to run the matcher. The
 * constructor scans the pattern once to find its literal prefix and suffix and sort it into a
 * Kind. Matches answers Exact, Prefix and Suffix patterns with plain byte comparisons and runs
 * MatchValidPattern only for General ones, after their literal ends pass. GroupEnd and SetContains
 * read a group's ranges the same way, so the ranges checked at construction are the ones tested
 * later.
 */
#include "common/wildcard/wildcard_pattern.h"

#include <algorithm>

namespace paloma {
namespace {

// Bytes that are not part of valid UTF-8 decode to code points above the Unicode range,
// one per byte, so that equal code points always mean equal bytes.
constexpr std::uint32_t kStrayByteBase = 0x110000;

struct CodePoint {
    std::uint32_t value;
    std::size_t length;
};

CodePoint Decode(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // ASCII bytes are their own code point.
    if (lead < 0x80) return {lead, 1};
    // Lead bytes here run from 0x80 to 0xFF, so every stray byte gets a distinct value.
    const CodePoint stray{kStrayByteBase + lead, 1};
    std::size_t extra = 0;
    std::uint32_t value = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, smallest = 0x10000;
    } else {
        // Continuation bytes (10xxxxxx) and bytes 0xF8 and above cannot start a sequence.
        return stray;
    }
    // Too few bytes remain; for example, a lone "\xC3" at the end decodes as one stray byte.
    if (s.size() - i <= extra) return stray;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        // A failed sequence consumes only its lead byte, and the bytes after it are decoded on
        // their own.
        if ((next & 0xC0) != 0x80) return stray;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms would give two byte sequences the same code point.
    if (value < smallest || value > 0x10FFFF) return stray;
    return {value, extra + 1};
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const CodePoint cp = Decode(s, i);
        if (cp.value >= kStrayByteBase) return false;
        i += cp.length;
    }
    return true;
}

// Where the group that opens at `open` ends (the position of its "]"), or npos when the
// group is unclosed or holds a reversed range.
std::size_t GroupEnd(std::string_view pattern, std::size_t open) {
    std::size_t body = open + 1;
    // A "!" right after "[" negates the group, so the set starts after it; "[!]" is an empty
    // negated set.
    if (body < pattern.size() && pattern[body] == '!') ++body;
    // The first "]" after the body closes the group, so "[]" holds an empty set and a "[" inside
    // is an ordinary member.
    const std::size_t close = pattern.find(']', body);
    if (close == std::string_view::npos) return close;
    const std::string_view set = pattern.substr(body, close - body);
    for (std::size_t i = 0; i < set.size();) {
        const CodePoint low = Decode(set, i);
        i += low.length;
        // A "-" counts as a range only when a character follows it, so a trailing "-" is a member;
        // "[z-a]" fails here because 'a' is below 'z'.
        if (i + 1 < set.size() && set[i] == '-') {
            const CodePoint high = Decode(set, i + 1);
            if (high.value < low.value) return std::string_view::npos;
            i += 1 + high.length;
        }
    }
    return close;
}

// The set is the text between "[" (or "[!") and "]" of a valid group.
bool SetContains(std::string_view set, std::uint32_t c) {
    for (std::size_t i = 0; i < set.size();) {
        const CodePoint low = Decode(set, i);
        i += low.length;
        std::uint32_t high = low.value;
        // Ranges are read the same way as in GroupEnd.
        if (i + 1 < set.size() && set[i] == '-') {
            const CodePoint end = Decode(set, i + 1);
            high = end.value;
            i += 1 + end.length;
        }
        if (c >= low.value && c <= high) return true;
    }
    return false;
}

bool IsWildcard(char c) {
    return c == '*' || c == '?' || c == '#' || c == '[';
}

bool OnlyStars(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '*'; });
}

}  // namespace

WildcardPattern::WildcardPattern(std::string pattern) : pattern_(std::move(pattern)) {
    const std::string_view p = pattern_;
    std::size_t firstWildcard = std::string_view::npos;
    std::size_t afterLastWildcard = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!IsWildcard(p[i])) continue;
        if (p[i] == '[') {
            const std::size_t close = GroupEnd(p, i);
            if (close == std::string_view::npos) return;  // stays Kind::Invalid
            if (firstWildcard == std::string_view::npos) firstWildcard = i;
            // Jumping to the "]" keeps a "*", "?" or "#" inside a group from being taken as a
            // wildcard of its own.
            i = close;
        } else if (firstWildcard == std::string_view::npos) {
            firstWildcard = i;
        }
        // Example: "abc*d?e" has its first wildcard at 3 and its last ending at 6, giving prefix
        // "abc", suffix "e" and middle "*d?", so it is General.
        afterLastWildcard = i + 1;
    }
    if (firstWildcard == std::string_view::npos) {
        kind_ = Kind::Exact;
        // With no wildcard, the whole pattern is both prefix and suffix.
        prefixLength_ = suffixLength_ = static_cast<std::uint32_t>(p.size());
        return;
    }
    prefixLength_ = static_cast<std::uint32_t>(firstWildcard);
    suffixLength_ = static_cast<std::uint32_t>(p.size() - afterLastWildcard);
    const std::string_view middle = p.substr(firstWildcard, afterLastWildcard - firstWildcard);
    // Byte tests stand in for the matcher only where the literal is whole UTF-8: a cut
    // sequence could join differently with the bytes around it in the text.
    if (OnlyStars(middle) && suffixLength_ == 0 && IsValidUtf8(LiteralPrefix())) {
        kind_ = Kind::Prefix;
    } else if (OnlyStars(middle) && prefixLength_ == 0 && IsValidUtf8(LiteralSuffix())) {
        kind_ = Kind::Suffix;
    } else {
        kind_ = Kind::General;
    }
}

std::string_view WildcardPattern::LiteralPrefix() const {
    return std::string_view(pattern_).substr(0, prefixLength_);
}

std::string_view WildcardPattern::LiteralSuffix() const {
    return std::string_view(pattern_).substr(pattern_.size() - suffixLength_);
}

std::string_view WildcardPattern::LongestLiteral() const {
    const std::string_view p = pattern_;
    std::string_view longest;
    std::size_t runStart = 0;
    // Running up to p.size() inclusive closes the last run at the end of the pattern.
    for (std::size_t i = 0; i <= p.size(); ++i) {
        if (i < p.size() && !IsWildcard(p[i])) continue;
        // The strict comparison keeps the first of equal runs; "a*bcd?ef" gives "bcd".
        if (i - runStart > longest.size()) longest = p.substr(runStart, i - runStart);
        if (i < p.size() && p[i] == '[') {
            i = GroupEnd(p, i);
            // An unclosed group gives an empty literal.
            if (i == std::string_view::npos) return {};
        }
        runStart = i + 1;
    }
    return longest;
}

bool WildcardPattern::Matches(std::string_view text) const {
    switch (kind_) {
        case Kind::Invalid:
            return false;
        case Kind::Exact:
            return text == pattern_;
        case Kind::Prefix:
            return text.starts_with(LiteralPrefix());
        case Kind::Suffix:
            return text.ends_with(LiteralSuffix());
        case Kind::General:
            break;
    }
    // Any match must hold the literal ends, so this cheap byte test rejects most texts before the
    // full matcher runs.
    if (!text.starts_with(LiteralPrefix()) || !text.ends_with(LiteralSuffix())) return false;
    return MatchValidPattern(text, pattern_);
}

bool WildcardPattern::IsValid(std::string_view pattern) {
    for (std::size_t i = pattern.find('['); i != std::string_view::npos;
         i = pattern.find('[', i + 1)) {
        // Resuming after the "]" skips any "[" that sits inside a group.
        i = GroupEnd(pattern, i);
        if (i == std::string_view::npos) return false;
    }
    return true;
}

// Every element other than "*" matches exactly one character, so the classic scan with
// one saved position (the last "*" seen) finds a match whenever one exists, in at most
// text length times pattern length steps.
bool WildcardPattern::MatchValidPattern(std::string_view text, std::string_view pattern) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starPattern = kNone;
    std::size_t starText = 0;
    while (t < text.size()) {
        // A run of stars collapses into one saved point: the pattern position after the run and
        // the text position where it began absorbing.
        if (p < pattern.size() && pattern[p] == '*') {
            while (p < pattern.size() && pattern[p] == '*')
                ++p;
            starPattern = p;
            starText = t;
            continue;
        }
        const CodePoint c = Decode(text, t);
        if (p < pattern.size()) {
            bool matched = false;
            std::size_t next = p + 1;
            switch (pattern[p]) {
                case '?':
                    matched = true;
                    break;
                case '#':
                    matched = c.value >= '0' && c.value <= '9';
                    break;
                case '[': {
                    std::size_t body = p + 1;
                    // The pattern is known to be valid, so a "]" follows and body is in range.
                    const bool negated = pattern[body] == '!';
                    if (negated) ++body;
                    const std::size_t close = pattern.find(']', body);
                    // Negation flips the result of the set test.
                    matched = SetContains(pattern.substr(body, close - body), c.value) != negated;
                    next = close + 1;
                    break;
                }
                default: {
                    const CodePoint literal = Decode(pattern, p);
                    matched = literal.value == c.value;
                    next = p + literal.length;
                    break;
                }
            }
            if (matched) {
                t += c.length;
                p = next;
                continue;
            }
        }
        // On a mismatch, the last star absorbs one more code point of the text and matching
        // resumes just after it; for text "abc" and pattern "*c", it retries from b, then from c,
        // and succeeds.
        if (starPattern == kNone) return false;
        // Advancing by the decoded length keeps retries on code point boundaries.
        starText += Decode(text, starText).length;
        t = starText;
        p = starPattern;
    }
    // Trailing stars match the empty remainder.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace paloma
