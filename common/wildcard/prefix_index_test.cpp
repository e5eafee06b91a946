/*
 * Checks that PrefixIndex reports every key that is a prefix of a text, longest first, with
 * duplicate keys kept in insertion order, and compares it with a direct scan over random keys.
 */
#include "common/wildcard/prefix_index.h"

#include <gtest/gtest.h>

#include <random>

namespace paloma {
namespace {

std::vector<std::uint32_t> Found(const PrefixIndex& index, std::string_view text) {
    std::vector<std::uint32_t> found;
    index.AnyPrefixOf(text, [&](std::uint32_t v) {
        found.push_back(v);
        // Returning false never stops the walk, so every prefix key is collected.
        return false;
    });
    return found;
}

TEST(PrefixIndex, FindsEveryKeyThatIsAPrefixLongestFirst) {
    const PrefixIndex index({{"http://a.com/", 1},
                             {"http://", 2},
                             {"http://a.co", 3},
                             {"http://a.com/x", 4},
                             {"http://b", 5},
                             {"http://a.com/", 6},
                             {"ftp://", 7}});
    EXPECT_EQ(Found(index, "http://a.com/y"), (std::vector<std::uint32_t>{1, 6, 3, 2}));
    EXPECT_EQ(Found(index, "http://a.com/x"), (std::vector<std::uint32_t>{4, 1, 6, 3, 2}));
    EXPECT_EQ(Found(index, "http://a.c"), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(Found(index, "http://zzz"), (std::vector<std::uint32_t>{2}));
    EXPECT_EQ(Found(index, "http:/"), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(Found(index, ""), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(Found(PrefixIndex(), "http://"), (std::vector<std::uint32_t>{}));
}

// Checked against the obvious scan on dense keys over a tiny alphabet, where most keys
// are prefixes of others.
TEST(PrefixIndex, AgreesWithAScan) {
    std::mt19937 random(4);
    const auto word = [&](int maxLength) {
        std::string s;
        const int n = std::uniform_int_distribution<int>(0, maxLength)(random);
        for (int i = 0; i < n; ++i)
            s += "ab/"[random() % 3];
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::pair<std::string, std::uint32_t>> entries;
        for (std::uint32_t i = 0; i < 30; ++i) {
            std::string key = word(5);
            // Empty keys are left out; keys may repeat with different values.
            if (!key.empty()) entries.emplace_back(key, i);
        }
        const PrefixIndex index(entries);
        for (int probe = 0; probe < 30; ++probe) {
            const std::string text = word(7);
            std::vector<std::uint32_t> expected;
            for (const auto& [key, value] : entries) {
                if (text.starts_with(key)) expected.push_back(value);
            }
            std::vector<std::uint32_t> found = Found(index, text);
            // Entries are listed in increasing value order, so sorting the found values makes the
            // two lists comparable.
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << "text " << text;
        }
    }
}

}  // namespace
}  // namespace paloma
