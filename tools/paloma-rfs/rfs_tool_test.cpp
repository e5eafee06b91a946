/*
 * Runs RfsTool in-process against files in a fresh temporary folder for each test, feeding
 * standard input from a string and capturing both output streams in string streams. Together the
 * tests cover the write-and-show round trip, the exit codes of test, the import rules, the
 * warnings, the error messages and the usage text. Run clears both captured streams before every
 * call, so each check sees only the latest call.
 */
#include "tools/paloma-rfs/rfs_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace paloma {
namespace {

class RfsToolTest : public testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep parallel runs apart; remove_all clears leftovers from an
        // aborted run.
        folder_ = std::filesystem::temp_directory_path() /
                  ("paloma-rfs-tool-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // Builds a new RfsTool for each call, so no state carries over between calls.
    int Run(std::vector<std::string> args, const std::string& input = "") {
        std::istringstream in(input);
        out_.str("");
        err_.str("");
        return RfsTool(in, out_, err_).Run(args);
    }

    std::filesystem::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(RfsToolTest, WriteThenShowGivesTheEntriesBack) {
    const std::string file = Path("URLs.rfs");
    // The CR LF ending is stripped and the empty line is skipped, so two entries are written.
    ASSERT_EQ(Run({"write", "--urls", file}, "http://www.mysite.com/*\r\n\nhttp://a.com/\n"), 0)
        << err_.str();
    EXPECT_EQ(out_.str(), "wrote 2 entries to " + file + "\n");
    ASSERT_EQ(Run({"show", file}), 0);
    EXPECT_EQ(out_.str(), "http://www.mysite.com/*\nhttp://a.com/\n");
}

TEST_F(RfsToolTest, TestAnswersThroughTheExitCode) {
    ASSERT_EQ(Run({"write", "--urls", Path("URLs.rfs")}, "http://a.com/*\n"), 0);
    ASSERT_EQ(Run({"write", "--types", Path("Files.rfs")}, ".exe\n"), 0);
    // URL patterns ignore letter case; a types list holding .exe refuses an address ending in .EXE
    // but allows one where a query follows the .exe.
    const struct {
        const char* kind;
        const char* file;
        const char* address;
        int code;
        const char* output;
    } rows[] = {
        {"--urls", "URLs.rfs", "HTTP://A.COM/page", 0, "allowed\n"},
        {"--urls", "URLs.rfs", "http://b.com/", 1, "refused\n"},
        {"--types", "Files.rfs", "http://b.com/setup.EXE", 1, "refused\n"},
        {"--types", "Files.rfs", "http://b.com/setup.exe?x=1", 0, "allowed\n"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Run({"test", row.kind, Path(row.file), row.address}), row.code) << row.address;
        EXPECT_EQ(out_.str(), row.output) << row.address;
    }
}

TEST_F(RfsToolTest, ImportFollowsTheImportRules) {
    const std::string file = Path("URLs.rfs");
    ASSERT_EQ(Run({"write", "--urls", file}, "http://a.com/*\n"), 0);
    WriteText("sites.txt", "http://b.com/\r\nhttp://a.com/\r\nhttp://c.com/*\r\n");
    ASSERT_EQ(Run({"import", "--urls", Path("sites.txt"), file}), 0) << err_.str();
    ASSERT_EQ(Run({"show", file}), 0);
    EXPECT_EQ(out_.str(), "http://a.com/*\nhttp://b.com/*\nhttp://c.com/*\n");

    WriteText("more.TXT", "http://d.com/\n");
    ASSERT_EQ(Run({"import", "--urls", Path("more.TXT"), file, "--replace"}), 0);
    ASSERT_EQ(Run({"show", file}), 0);
    EXPECT_EQ(out_.str(), "http://d.com/*\n");

    WriteText("types.txt", "exe\n.zip\nexe\n");
    ASSERT_EQ(Run({"import", "--types", Path("types.txt"), Path("Files.rfs")}), 0);
    ASSERT_EQ(Run({"show", Path("Files.rfs")}), 0);
    // "exe" gains its leading dot, and the repeated exe appears only once.
    EXPECT_EQ(out_.str(), ".exe\n.zip\n");
}

TEST_F(RfsToolTest, ImportWarnsThatAnEmptyLineAllowsEverything) {
    WriteText("sites.txt", "http://a.com/\n\n");
    ASSERT_EQ(Run({"import", "--urls", Path("sites.txt"), Path("URLs.rfs")}), 0);
    EXPECT_EQ(err_.str(),
              "paloma-rfs: warning: line 2 is empty and becomes the entry \"*\", which allows "
              "every address\n");
    EXPECT_EQ(Run({"test", "--urls", Path("URLs.rfs"), "http://anything/"}), 0);
}

TEST_F(RfsToolTest, ErrorsExitWithTwoAndSayWhy) {
    WriteText("broken.rfs", "not a list");
    WriteText("sites.csv", "http://a.com/\n");
    // 20000 characters plus one for the entry make 20001, above the limit of 16383.
    const std::string longInput(20000, 'a');
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string message;
    } rows[] = {
        {{"show", Path("none.rfs")}, "", "paloma-rfs: RFS file not found: " + Path("none.rfs")},
        {{"show", Path("broken.rfs")},
         "",
         "paloma-rfs: " + Path("broken.rfs") +
             " is not a valid RFS file: the final CR LF is missing"},
        {{"test", "--urls", Path("none.rfs"), "http://a.com/"},
         "",
         "paloma-rfs: RFS file not found: " + Path("none.rfs")},
        {{"import", "--urls", Path("sites.csv"), Path("URLs.rfs")},
         "",
         "paloma-rfs: You must specify a text file to import."},
        {{"import", "--urls", Path("none.txt"), Path("URLs.rfs")},
         "",
         "paloma-rfs: cannot read " + Path("none.txt")},
        {{"write", "--urls", Path("long.rfs")},
         longInput,
         "paloma-rfs: RFS list too long: 20001 characters (at most 16383)"},
        {{"write", Path("URLs.rfs")}, "", "paloma-rfs: write needs --urls or --types"},
        {{"show", "--verbose", Path("URLs.rfs")}, "", "paloma-rfs: unknown option --verbose"},
    };
    // No error row may print to standard output, so a failed Save never reports "wrote".
    for (const auto& row : rows) {
        EXPECT_EQ(Run(row.args, row.input), 2) << row.message;
        EXPECT_EQ(err_.str(), row.message + "\n");
        EXPECT_EQ(out_.str(), "");
    }
    // The over-long list must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("long.rfs")));
}

TEST_F(RfsToolTest, ImportIntoADamagedFileLeavesItAlone) {
    WriteText("URLs.rfs", "not a list");
    WriteText("sites.txt", "http://a.com/\n");
    // Loading the damaged file fails before Save, so its content stays unchanged.
    EXPECT_EQ(Run({"import", "--urls", Path("sites.txt"), Path("URLs.rfs")}), 2);
    std::ifstream in(Path("URLs.rfs"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a list");
}

TEST_F(RfsToolTest, HelpAndUsage) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out_.str(), RfsTool::Usage());
    // With no arguments the usage goes to the error stream with exit 2.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(err_.str(), RfsTool::Usage());
    EXPECT_EQ(Run({"show"}), 2);
    EXPECT_EQ(Run({"frobnicate", "x"}), 2);
}

TEST_F(RfsToolTest, WarnsAboutPatternsThatMatchNothing) {
    // An unclosed "[" is written anyway with exit 0, and only a warning goes to the error stream.
    ASSERT_EQ(Run({"write", "--urls", Path("URLs.rfs")}, "http://a.com/[abc\n"), 0);
    EXPECT_EQ(err_.str(),
              "paloma-rfs: warning: \"http://a.com/[abc\" is no valid pattern (unclosed \"[\" or "
              "reversed range) and matches nothing\n");
}

}  // namespace
}  // namespace paloma
