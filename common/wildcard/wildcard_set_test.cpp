/*
 * Compares WildcardSet with a loop over WildcardMatch on random pattern lists, once with short
 * mixed symbols and once with long literal pieces that drive the inner-piece index. It then checks
 * fixed examples that land in each bucket: prefix, exact, suffix, inner piece and unanchored.
 */
#include "common/wildcard/wildcard_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace paloma {
namespace {

bool AnyByLoop(const std::vector<std::string>& patterns, std::string_view text, Case c) {
    for (const std::string& pattern : patterns) {
        if (WildcardMatch(text, pattern, c)) return true;
    }
    return false;
}

std::string RandomText(std::mt19937& random, const std::vector<std::string>& alphabet,
                       int maxLength) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    // Entries can be several bytes long, so the length counts entries, not bytes.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

// The index must give the same answer as testing every pattern in turn, for any mix of
// wildcards, stray bytes and letter case.
TEST(WildcardSet, AgreesWithAPlainLoop) {
    // "é" appears whole and as each of its two bytes alone, so texts hold both valid code points
    // and stray bytes; "A" exercises case folding.
    const std::vector<std::string> textAlphabet = {"a", "b",        "A",    "/",    ".",
                                                   "1", "\xC3\xA9", "\xC3", "\xA9", "-"};
    std::vector<std::string> patternAlphabet = textAlphabet;
    // "*" is listed twice to make stars more frequent; a lone "[" or "]" can produce unclosed
    // groups and literal brackets.
    for (const char* meta : {"*", "*", "?", "#", "[ab]", "[!a]", "[a-c]", "[", "]"}) {
        patternAlphabet.push_back(meta);
    }
    std::mt19937 random(20261212);
    for (const Case c : {Case::Sensitive, Case::Insensitive}) {
        for (int round = 0; round < 300; ++round) {
            std::vector<std::string> patterns;
            // Zero is allowed, so an empty set is tested too.
            const int count = std::uniform_int_distribution<int>(0, 12)(random);
            for (int i = 0; i < count; ++i)
                patterns.push_back(RandomText(random, patternAlphabet, 5));
            const WildcardSet set(patterns, c);
            for (int probe = 0; probe < 40; ++probe) {
                const std::string text = RandomText(random, textAlphabet, 6);
                ASSERT_EQ(set.MatchesAny(text), AnyByLoop(patterns, text, c))
                    << "text \"" << text << "\" round " << round;
            }
        }
    }
}

// Large sets of patterns with long literal runs inside, so that the inner-literal
// index is in use, checked the same way. The pieces are long so that texts both match
// and miss often.
TEST(WildcardSet, AgreesWithAPlainLoopWhenInnerLiteralsAreIndexed) {
    const std::vector<std::string> textAlphabet = {"www.site", ".example", "site.com", "/x1/",
                                                   "a",        "/",        "\xC3\xA9"};
    // Three of the pieces are eight bytes long, so an inner run often reaches kPieceLength; "?"
    // and "#" split runs.
    const std::vector<std::string> pieces = {"www.site", ".example", "/x1/", "site.com", "?", "#"};
    std::mt19937 random(7);
    int matched = 0;
    int missed = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> patterns;
        for (int i = 0; i < 40; ++i) {
            // Every inner run starts with one of the four literal pieces.
            const std::string inner = pieces[random() % 4] + RandomText(random, pieces, 2);
            // Odd entries have no literal ends; even ones are anchored by "a" and "/", which are
            // shorter than most inner runs, so many patterns become inner candidates and a round
            // can pass kInnerIndexMinimum.
            patterns.push_back(i % 2 ? "*" + inner + "*" : "a*" + inner + "*/");
        }
        const WildcardSet set(patterns, Case::Insensitive);
        for (int probe = 0; probe < 200; ++probe) {
            const std::string text = RandomText(random, textAlphabet, 6);
            const bool expected = AnyByLoop(patterns, text, Case::Insensitive);
            ASSERT_EQ(set.MatchesAny(text), expected) << "text \"" << text << "\" round " << round;
            ++(expected ? matched : missed);
        }
    }
    // Both counts must be large, so that a set that always gave the same answer could not pass.
    EXPECT_GT(matched, 500);
    EXPECT_GT(missed, 500);
}

TEST(WildcardSet, FindsEveryKindOfEntryAmongManyPrefixes) {
    std::vector<std::string> patterns;
    for (int i = 0; i < 2000; ++i)
        patterns.push_back("http://www.site" + std::to_string(i) + ".com/*");
    patterns.push_back("http://www.exact.com/page");
    patterns.push_back("*.example.org");
    for (int i = 0; i < 100; ++i)
        patterns.push_back("http://*.wild" + std::to_string(i) + ".net/*");
    patterns.push_back("http://*.wild.net/*");
    // The eight-byte run "abcdefgh" is longer than the one-byte prefix "x", so this is an
    // inner-piece entry too.
    patterns.push_back("x*abcdefgh");
    patterns.push_back("?tp://odd/*");
    const WildcardSet set(patterns, Case::Insensitive);

    EXPECT_TRUE(set.MatchesAny("http://www.site1234.com/index.html"));
    EXPECT_TRUE(set.MatchesAny("HTTP://WWW.SITE7.COM/"));
    // Only site0 to site1999 exist.
    EXPECT_FALSE(set.MatchesAny("http://www.site2000.com/"));
    EXPECT_FALSE(set.MatchesAny("http://www.site12.co"));
    EXPECT_TRUE(set.MatchesAny("http://www.exact.com/page"));
    EXPECT_FALSE(set.MatchesAny("http://www.exact.com/page2"));
    EXPECT_TRUE(set.MatchesAny("news.example.org"));
    EXPECT_TRUE(set.MatchesAny("http://a.b.wild.net/x"));
    // ".wild.net/" needs a dot before "wild", which this text lacks.
    EXPECT_FALSE(set.MatchesAny("http://wild.net/x"));
    EXPECT_TRUE(set.MatchesAny("http://www.wild42.net/"));
    // The text continues with "0" where the pattern needs ".net" right after "42".
    EXPECT_FALSE(set.MatchesAny("http://www.wild420.net/"));
    EXPECT_FALSE(set.MatchesAny("https://www.wild42.net/"));
    EXPECT_TRUE(set.MatchesAny("xyabcdefgh"));
    EXPECT_FALSE(set.MatchesAny("xyabcdefg"));
    EXPECT_TRUE(set.MatchesAny("ftp://odd/"));
    EXPECT_FALSE(set.MatchesAny(""));
}

TEST(WildcardSet, EmptyAndInvalidPatternsMatchNothing) {
    EXPECT_FALSE(WildcardSet().MatchesAny(""));
    EXPECT_FALSE(WildcardSet().MatchesAny("x"));
    // Both patterns are invalid, one unclosed and one with a reversed range, yet size() still
    // counts them.
    const WildcardSet invalid({"http://[abc", "[z-a]*"});
    EXPECT_FALSE(invalid.MatchesAny("http://[abc"));
    EXPECT_FALSE(invalid.MatchesAny("z-a"));
    EXPECT_EQ(invalid.size(), 2u);
}

}  // namespace
}  // namespace paloma
