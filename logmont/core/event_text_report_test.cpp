/*
 * Runs EventTextReport end to end against a real boot.log written into a temporary folder for each
 * test. It checks the standard output lines, the error text and the exit codes for the registered
 * log, for a named log with a filter and an order, for missing and unreadable logs, and for an
 * empty log.
 */
#include "logmont/core/event_text_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace paloma {
namespace {

namespace fs = std::filesystem;

class EventTextReportTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so parallel test processes and
        // the tests of one run never share files.
        folder = fs::temp_directory_path() /
                 ("logmont_text_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // Binary mode keeps the written "\r\n" line ends, so the expected output, which has no
        // '\r', shows that they are removed.
        std::ofstream(folder / "boot.log", std::ios::binary)
            << "2008-05-20 11:37:49\t!! created config XML path entry\r\n"
               "2008-05-20 11:37:50\tOK: Initialised\r\n"
               "2008-05-20 11:42:00\t<< Application closed OK 7\r\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    int run(std::vector<std::string> args) {
        // Every run goes through the text mode; `parse` errors are reported through the EXPECT.
        args.insert(args.begin(), "--text");
        LogmontOptions::Parsed parsed = LogmontOptions::parse(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        return EventTextReport::run(
            *parsed.options, [&] { return registered; }, out, err);
    }

    fs::path folder;
    // Only runs without `--log` ask for this value.
    std::string registered = "nopath";
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(EventTextReportTest, RegisteredLogNewestFirst) {
    registered = folder.string();
    EXPECT_EQ(run({}), 0);
    // Newest first, so the close at 11:42:00 comes first. Its trailing " 7" is not part of the
    // message, and the comment of the "!!" line names config.xml in the registered folder.
    EXPECT_EQ(out.str(),
              "2\tApplication closed OK\t20/05/2008\t11:42:00\tSession Logged Off\n"
              "3\tInitialised\t20/05/2008\t11:37:50\t\n"
              "5\tcreated config XML path entry\t20/05/2008\t11:37:49\t"
              "User Configuration file set to " +
                  folder.string() + "/config.xml\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(EventTextReportTest, NamedLogFilteredOldestFirst) {
    std::string log = (folder / "boot.log").string();
    // `--filter 4` keeps only the "!!" line. Its comment names the folder of the named file,
    // because that is the folder `run` passes on.
    EXPECT_EQ(run({"--log", log, "--oldest-first", "--filter", "4"}), 0);
    EXPECT_EQ(out.str(),
              "5\tcreated config XML path entry\t20/05/2008\t11:37:49\t"
              "User Configuration file set to " +
                  folder.string() + "/config.xml\n");
}

TEST_F(EventTextReportTest, MissingLogs) {
    // The registered log may simply not exist yet: nothing to show, no failure.
    registered = (folder / "none").string();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "logmont: Event log not found: " + registered + "/boot.log\n");

    // A file the operator named must be there.
    err.str("");
    std::string named = (folder / "other.log").string();
    // A named file that does not exist is a usage error: exit 2, nothing on standard output.
    EXPECT_EQ(run({"--log", named}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "logmont: Event log not found: " + named + "\n");

    err.str("");
    // A directory given as `--log` yields the Unreadable status and exit 2.
    EXPECT_EQ(run({"--log", folder.string()}), 2);
    EXPECT_EQ(err.str(), "logmont: Event log cannot be read: " + folder.string() + "\n");
}

TEST_F(EventTextReportTest, EmptyLogPrintsNothing) {
    // Truncating leaves an empty file: the status is Ok with zero rows, so neither stream gets any
    // text.
    std::ofstream(folder / "boot.log", std::ios::trunc);
    registered = folder.string();
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace paloma
