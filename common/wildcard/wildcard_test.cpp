/*
 * Table-driven tests pin the wildcard matching rules. Each Row goes through both WildcardMatch and
 * a prepared WildcardPattern, so the two matchers must agree on every case. The rows cover
 * literals, stars, the one-character wildcards ? and #, bracket groups and invalid patterns.
 * Separate tests cover case folding, validity reporting, a long input that invites backtracking,
 * and the literal ends, longest run and kind that a WildcardPattern reports.
 */
#include "common/wildcard/wildcard.h"

#include <gtest/gtest.h>

#include <string>

#include "common/wildcard/wildcard_pattern.h"

namespace paloma {
namespace {

struct Row {
    const char* text;
    const char* pattern;
    bool matches;
};

// Holds no state; it only gives TEST_P a Row parameter, so each INSTANTIATE_TEST_SUITE_P below can
// feed its own table.
class WildcardRules : public testing::TestWithParam<Row> {};

TEST_P(WildcardRules, MatchesTheWholeText) {
    const Row& row = GetParam();
    EXPECT_EQ(WildcardMatch(row.text, row.pattern), row.matches)
        << "text \"" << row.text << "\" pattern \"" << row.pattern << "\"";
    // The prepared pattern must agree with the one-off matcher.
    EXPECT_EQ(WildcardPattern(row.pattern).Matches(row.text), row.matches)
        << "text \"" << row.text << "\" pattern \"" << row.pattern << "\"";
}

// Without wildcards the pattern must equal the whole text, case included, and ], ! and - outside a
// group are plain characters.
INSTANTIATE_TEST_SUITE_P(Literals, WildcardRules,
                         testing::Values(Row{"", "", true}, Row{"a", "", false},
                                         Row{"", "a", false}, Row{"abc", "abc", true},
                                         Row{"abc", "abd", false}, Row{"abcd", "abc", false},
                                         Row{"abc", "abcd", false}, Row{"ABC", "abc", false},
                                         Row{"]", "]", true}, Row{"!", "!", true},
                                         Row{"a-b", "a-b", true}));

// A star spans any run, even an empty one. For "aaab" against "*a*ab" the stars must leave "ab"
// for the end, and "aaaa" fails because no b ends it.
INSTANTIATE_TEST_SUITE_P(
    Star, WildcardRules,
    testing::Values(Row{"", "*", true}, Row{"anything", "*", true}, Row{"", "**", true},
                    Row{"abc", "a*", true}, Row{"abc", "*c", true}, Row{"abc", "a*c", true},
                    Row{"ac", "a*c", true}, Row{"abc", "a*b*c", true}, Row{"abc", "a*d", false},
                    Row{"abcb", "*b", true}, Row{"mississippi", "m*iss*ppi", true},
                    Row{"mississippi", "m*iss*ppx", false}, Row{"aaab", "*a*ab", true},
                    Row{"aaaa", "*a*ab", false},
                    Row{"http://www.site.com/page", "http://www.site.com/*", true},
                    Row{"http://www.site.com", "http://www.site.com/*", false},
                    Row{"http://www.other.com/", "http://www.site.com/*", false}));

// ? takes exactly one character and # exactly one decimal digit. The last rows show that
// characters are counted as UTF-8 sequences: a lone lead byte counts as one character and does not
// match half of a longer one.
INSTANTIATE_TEST_SUITE_P(
    OneCharacter, WildcardRules,
    testing::Values(Row{"abc", "a?c", true}, Row{"ac", "a?c", false}, Row{"", "?", false},
                    Row{"http://x.com/?q=1", "http://x.com/?q=1", true},
                    Row{"http://x.com/aq=1", "http://x.com/?q=1", true}, Row{"a1", "a#", true},
                    Row{"a9", "a#", true}, Row{"ab", "a#", false}, Row{"a", "#", false},
                    Row{"12", "##", true}, Row{"1", "##", false},
                    // A UTF-8 character is one character; a stray byte is one too.
                    Row{"\xC3\xA9", "?", true}, Row{"\xC3\xA9", "??", false},
                    Row{"\xC3", "?", true}, Row{"\xC3\xA9", "\xC3*", false}));

// A group matches one character. A leading ! negates, a - at either end is literal, and *, ?, #
// and [ are plain inside. Ranges compare whole UTF-8 characters, and the first ] closes the group,
// so "[a]]" is a group followed by a literal ].
INSTANTIATE_TEST_SUITE_P(
    Groups, WildcardRules,
    testing::Values(Row{"b", "[abc]", true}, Row{"d", "[abc]", false}, Row{"m", "[a-z]", true},
                    Row{"M", "[a-z]", false}, Row{"5", "[0-46-9]", false},
                    Row{"7", "[0-46-9]", true}, Row{"d", "[!abc]", true}, Row{"a", "[!abc]", false},
                    Row{"", "[!abc]", false}, Row{"-", "[a-]", true}, Row{"-", "[-a]", true},
                    Row{"b", "[a-]", false}, Row{"[", "[[]", true}, Row{"*", "[*]", true},
                    Row{"x", "[*]", false}, Row{"?", "[?]", true}, Row{"x", "[?]", false},
                    Row{"#", "[#]", true}, Row{"!", "[!!]", false}, Row{"a", "[]", false},
                    Row{"a", "[!]", true}, Row{"a]", "[a]]", true},
                    Row{"\xC3\xA9", "[\xC3\xA0-\xC3\xBC]", true}, Row{"x.exe", "*.[e]x[!a]", true},
                    Row{"x.exa", "*.[e]x[!a]", false}));

// An unclosed group or a reversed range is no valid pattern and matches nothing, not
// even the text that spells it.
INSTANTIATE_TEST_SUITE_P(InvalidPatterns, WildcardRules,
                         testing::Values(Row{"[abc", "[abc", false}, Row{"a", "[a", false},
                                         Row{"x[", "x[", false}, Row{"anything", "*[", false},
                                         Row{"[!", "[!", false}, Row{"b", "[z-a]", false},
                                         Row{"z-a", "[z-a]", false}, Row{"a]b", "a]b", true}));

TEST(WildcardMatch, InsensitiveCaseLowersBothSides) {
    EXPECT_TRUE(WildcardMatch("HTTP://Site.COM/x", "http://site.com/*", Case::Insensitive));
    EXPECT_TRUE(WildcardMatch("http://site.com/x", "HTTP://SITE.COM/*", Case::Insensitive));
    EXPECT_TRUE(WildcardMatch("Q", "[a-z]", Case::Insensitive));
    EXPECT_FALSE(WildcardMatch("Q", "[a-z]", Case::Sensitive));
    // Lower-casing can turn a range around: "[Z-a]" holds Z to a, "[z-a]" is reversed.
    EXPECT_TRUE(WildcardMatch("_", "[Z-a]", Case::Sensitive));
    // Folding comes before ranges are read. In ASCII, Z is 0x5A, _ is 0x5F and a is 0x61, so
    // "[Z-a]" holds _, but lowered to "[z-a]" the range is reversed and matches nothing.
    EXPECT_FALSE(WildcardMatch("_", "[Z-a]", Case::Insensitive));
    // Only ASCII letters fold.
    EXPECT_FALSE(WildcardMatch("\xC3\x89", "\xC3\xA9", Case::Insensitive));
}

// A lone ] or ! outside a group is valid, while an unclosed group or a reversed range is not.
TEST(WildcardMatch, ValidityIsReported) {
    EXPECT_TRUE(IsValidWildcard("http://*.site.com/[a-z]?#"));
    EXPECT_TRUE(IsValidWildcard("]!"));
    EXPECT_FALSE(IsValidWildcard("http://[abc"));
    EXPECT_FALSE(IsValidWildcard("[9-0]"));
}

// The text has 5000 characters and the pattern has 50 stars, so a matcher that retried every split
// of every star would not finish in time. Both a failing and a succeeding text are run.
TEST(WildcardMatch, LongTextsStayLinearInTheStars) {
    // A pattern that would send a naive recursive matcher into exponential backtracking.
    const std::string text(5000, 'a');
    const std::string pattern = std::string(40, '*') + "a*a*a*a*a*a*a*a*a*a*b";
    EXPECT_FALSE(WildcardMatch(text, pattern));
    EXPECT_TRUE(WildcardMatch(text + "b", pattern));
}

// On a tie the earlier run wins: in "ab[cdefgh]ij?kl" the runs ab, ij and kl all have two
// characters. An invalid pattern gives an empty run.
TEST(WildcardPattern, LongestLiteralRunLiesBetweenWildcards) {
    EXPECT_EQ(WildcardPattern("http://*.example.com/*").LongestLiteral(), ".example.com/");
    EXPECT_EQ(WildcardPattern("ab[cdefgh]ij?kl").LongestLiteral(), "ab");
    EXPECT_EQ(WildcardPattern("exact").LongestLiteral(), "exact");
    EXPECT_EQ(WildcardPattern("*").LongestLiteral(), "");
    EXPECT_EQ(WildcardPattern("a[bc").LongestLiteral(), "");
}

struct KindRow {
    const char* pattern;
    WildcardPattern::Kind kind;
    const char* prefix;
    const char* suffix;
};

// Plain text is Exact, with itself as both ends. Text followed only by stars is Prefix, one star
// followed by text is Suffix, and an Invalid pattern reports empty ends. A lone lead byte before a
// star still makes the pattern General.
TEST(WildcardPattern, ReportsKindAndLiteralEnds) {
    using Kind = WildcardPattern::Kind;
    const KindRow rows[] = {
        {"http://a.com/", Kind::Exact, "http://a.com/", "http://a.com/"},
        {"http://a.com/*", Kind::Prefix, "http://a.com/", ""},
        {"http://a.com/**", Kind::Prefix, "http://a.com/", ""},
        {"*", Kind::Prefix, "", ""},
        {"*.exe", Kind::Suffix, "", ".exe"},
        {"http://*.a.com/*", Kind::General, "http://", ""},
        {"a[bc]d", Kind::General, "a", "d"},
        {"?x", Kind::General, "", "x"},
        {"\xC3*", Kind::General, "\xC3", ""},
        {"a[bc", Kind::Invalid, "", ""},
    };
    for (const KindRow& row : rows) {
        const WildcardPattern pattern(row.pattern);
        EXPECT_EQ(pattern.kind(), row.kind) << row.pattern;
        EXPECT_EQ(pattern.LiteralPrefix(), row.prefix) << row.pattern;
        EXPECT_EQ(pattern.LiteralSuffix(), row.suffix) << row.pattern;
    }
}

}  // namespace
}  // namespace paloma
