/*
 * Table-driven tests of SplitCommandLine, where each row is a named text with its expected words
 * or nullopt. A round trip also shows that words quoted by QuoteCommandWord split back to the
 * originals.
 */
#include "common/utils/command_line.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    std::optional<Words> words;
};

class SplitCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsLikeAShellWithoutExpanding) {
    EXPECT_EQ(SplitCommandLine(GetParam().text), GetParam().words) << GetParam().text;
}

// The last argument names each instantiated test after its row's name field, so a failure points
// at the row. Row names must therefore be valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitCommandLineTest,
    testing::Values(
        SplitCase{"Empty", "", Words{}}, SplitCase{"OnlyBlanks", " \t\n ", Words{}},
        SplitCase{"Plain", "/usr/bin/prog  -a\tb", Words{"/usr/bin/prog", "-a", "b"}},
        SplitCase{"DoubledBackslashesBecomeOne", R"(C:\\Apps\\im.exe)", Words{R"(C:\Apps\im.exe)"}},
        SplitCase{"EscapedBlankJoins", R"(/opt/my\ app/run x)", Words{"/opt/my app/run", "x"}},
        SplitCase{"SingleQuotesKeepEverything", R"('a "b" \c $d')", Words{R"(a "b" \c $d)"}},
        SplitCase{"DoubleQuoteEscapes", R"("a \"b\" \\ \$ \x")", Words{R"(a "b" \ $ \x)"}},
        SplitCase{"EmptyQuotedWords", R"(prog "" '')", Words{"prog", "", ""}},
        SplitCase{"QuotesJoinAdjacentText", R"(a'b c'"d e"f)", Words{"ab cd ef"}},
        SplitCase{"NothingExpanded", "prog $HOME ~ *.txt a;b | c && d > e",
                  Words{"prog", "$HOME", "~", "*.txt", "a;b", "|", "c", "&&", "d", ">", "e"}},
        SplitCase{"LineContinuationRemoved", "ab\\\ncd", Words{"abcd"}},
        SplitCase{"UnclosedSingleQuote", "prog 'abc", std::nullopt},
        SplitCase{"UnclosedDoubleQuote", "prog \"abc", std::nullopt},
        SplitCase{"TrailingBackslash", "prog abc\\", std::nullopt}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(QuoteCommandWordTest, QuotedWordsSplitBackUnchanged) {
    const std::string words[] = {
        "", "/opt/My Messenger/run", "it's", R"(C:\x "y" $HOME)", "tab\there", "''"};
    std::string command;
    for (const std::string& word : words)
        command += QuoteCommandWord(word) + " ";
    EXPECT_EQ(SplitCommandLine(command), Words(std::begin(words), std::end(words)));
}

}  // namespace
}  // namespace paloma
