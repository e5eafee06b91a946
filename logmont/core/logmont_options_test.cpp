/*
 * Table-driven tests of LogmontOptions::parse. They check the accepted command lines with the
 * mode, filter, order and log file they produce, the rejected lines with their exact messages, and
 * toolkit arguments passed through untouched in the window mode.
 */
#include "logmont/core/logmont_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paloma {
namespace {

using Mode = LogmontOptions::Mode;

TEST(LogmontOptions, AcceptedCommandLines) {
    struct Row {
        std::vector<std::string> args;
        Mode mode;
        int filter;
        SortOrder order;
        std::optional<std::string> log;
    };
    // Rows cover options given before `--text`, the "=value" form, help winning over `--text`, and
    // an unknown argument ignored when help is asked.
    const std::vector<Row> rows{
        {{}, Mode::Window, 0, SortOrder::NewestFirst, std::nullopt},
        {{"--log", "/tmp/boot.log"}, Mode::Window, 0, SortOrder::NewestFirst, "/tmp/boot.log"},
        {{"--text"}, Mode::Text, 0, SortOrder::NewestFirst, std::nullopt},
        {{"--text", "--filter", "6", "--oldest-first"},
         Mode::Text,
         6,
         SortOrder::OldestFirst,
         std::nullopt},
        {{"--filter=3", "--text", "--log=a.log"}, Mode::Text, 3, SortOrder::NewestFirst, "a.log"},
        {{"--text", "--help"}, Mode::Help, 0, SortOrder::NewestFirst, std::nullopt},
        {{"--bogus", "--help"}, Mode::Help, 0, SortOrder::NewestFirst, std::nullopt},
    };
    for (const Row& r : rows) {
        LogmontOptions::Parsed parsed = LogmontOptions::parse(r.args);
        // ASSERT ends the test at the first rejected row, so the lines below never read empty
        // options.
        ASSERT_TRUE(parsed.options) << testing::PrintToString(r.args) << ": " << parsed.error;
        EXPECT_EQ(parsed.options->mode, r.mode) << testing::PrintToString(r.args);
        EXPECT_EQ(parsed.options->filter, r.filter) << testing::PrintToString(r.args);
        EXPECT_EQ(parsed.options->order, r.order) << testing::PrintToString(r.args);
        EXPECT_EQ(parsed.options->logFile, r.log) << testing::PrintToString(r.args);
    }
}

TEST(LogmontOptions, UsageErrorsSayWhatIsWrong) {
    struct Row {
        std::vector<std::string> args;
        std::string error;
    };
    // "-1" is a number that fails the range check and "2x" has text left over. "--log=" is an
    // empty inline value, and `--oldest-first` without `--text` breaks the rule for the window
    // mode.
    const std::vector<Row> rows{
        {{"--text", "--filter", "7"}, "--filter takes a number from 0 to 6, not \"7\""},
        {{"--text", "--filter", "-1"}, "--filter takes a number from 0 to 6, not \"-1\""},
        {{"--text", "--filter", "2x"}, "--filter takes a number from 0 to 6, not \"2x\""},
        {{"--text", "--filter"}, "--filter needs a category number from 0 to 6"},
        {{"--text", "--log"}, "--log needs a file name"},
        {{"--text", "--log="}, "--log needs a file name"},
        {{"--text", "extra"}, "unknown argument \"extra\""},
        {{"--oldest-first"}, "--filter and --oldest-first belong to --text"},
    };
    for (const Row& r : rows) {
        LogmontOptions::Parsed parsed = LogmontOptions::parse(r.args);
        EXPECT_FALSE(parsed.options) << testing::PrintToString(r.args);
        EXPECT_EQ(parsed.error, r.error) << testing::PrintToString(r.args);
    }
}

TEST(LogmontOptions, WindowModeLeavesToolkitArgumentsAlone) {
    // "offscreen" is not taken as a value, because "-platform" is not one of the viewer's options;
    // both go to `unknown` in their order.
    LogmontOptions::Parsed parsed = LogmontOptions::parse({"-platform", "offscreen"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->mode, Mode::Window);
    EXPECT_EQ(parsed.options->unknown, (std::vector<std::string>{"-platform", "offscreen"}));
}

}  // namespace
}  // namespace paloma
