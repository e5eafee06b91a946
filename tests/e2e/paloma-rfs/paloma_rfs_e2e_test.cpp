/*
 * Runs the paloma-rfs program named by PALOMA_RFS_TOOL through /bin/sh, as a shell script would,
 * inside a fresh folder for each test. Shell prefixes every command with a cd into that folder and
 * a setting of RFS, and Read returns a file from the folder. Together the tests cover write, show,
 * test, import and --help, checking output files, file sizes and exit codes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace paloma {
namespace {

// Runs the real paloma-rfs through the shell, as an operator's script would.
class PalomaRfsFromTheShell : public testing::Test {
protected:
    void SetUp() override {
        const char* tool = std::getenv("PALOMA_RFS_TOOL");
        ASSERT_NE(tool, nullptr) << "PALOMA_RFS_TOOL must name the paloma-rfs program";
        tool_ = tool;
        folder_ = std::filesystem::temp_directory_path() /
                  ("paloma-rfs-e2e-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything left behind by an earlier run with the same pid and test
        // name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The exit status of `command`, run by /bin/sh inside the test folder with the
    // tool's path in $RFS.
    int Shell(const std::string& command) const {
        // RFS is a plain shell variable, not exported, so only the command on this line sees it as
        // $RFS.
        const std::string line =
            "cd '" + folder_.string() + "' && RFS='" + tool_ + "' && " + command;
        const int status = std::system(line.c_str());
        // A shell that ends by a signal gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string tool_;
    std::filesystem::path folder_;
};

TEST_F(PalomaRfsFromTheShell, FiveHundredEntriesRoundTrip) {
    ASSERT_EQ(Shell("for i in $(seq 1 500); do echo \"http://www.site$i.com/*\"; done > in.txt"),
              0);
    ASSERT_EQ(Shell("\"$RFS\" write --urls URLs.rfs < in.txt > write.out"), 0);
    EXPECT_EQ(Read("write.out"), "wrote 500 entries to URLs.rfs\n");
    ASSERT_EQ(Shell("\"$RFS\" show URLs.rfs > out.txt"), 0);
    EXPECT_EQ(Read("out.txt"), Read("in.txt"));
    // n characters of list text make a file of n + 2 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder_ / "URLs.rfs"), Read("in.txt").size() + 2);

    // The exit codes the test checks: 0 for a match, even in a different letter case, 1 for no
    // match, and 2 for a missing list file.
    EXPECT_EQ(Shell("\"$RFS\" test --urls URLs.rfs http://WWW.SITE250.COM/x > /dev/null"), 0);
    EXPECT_EQ(Shell("\"$RFS\" test --urls URLs.rfs http://www.site501.com/ > /dev/null"), 1);
    EXPECT_EQ(Shell("\"$RFS\" test --urls missing.rfs http://a.com/ 2> /dev/null"), 2);
}

TEST_F(PalomaRfsFromTheShell, ImportThenTestFileTypes) {
    // The input has CRLF line endings and mixes entries with and without a leading dot; show lists
    // all of them with a dot and LF endings.
    ASSERT_EQ(Shell("printf 'exe\\r\\n.zip\\r\\nmsi\\r\\n' > types.txt"), 0);
    ASSERT_EQ(Shell("\"$RFS\" import --types types.txt Files.rfs > /dev/null"), 0);
    ASSERT_EQ(Shell("\"$RFS\" show Files.rfs > out.txt"), 0);
    EXPECT_EQ(Read("out.txt"), ".exe\n.zip\n.msi\n");
    // Per these checks, a path ending in ".MSI" gives 1, while ".msi" followed by a query string
    // gives 0.
    EXPECT_EQ(Shell("\"$RFS\" test --types Files.rfs http://a.com/SETUP.MSI > /dev/null"), 1);
    EXPECT_EQ(Shell("\"$RFS\" test --types Files.rfs 'http://a.com/a.msi?x' > /dev/null"), 0);
    // A pipeline's status is that of its last command, head.
    EXPECT_EQ(Shell("\"$RFS\" --help | head -1 > help.txt"), 0);
    EXPECT_EQ(Read("help.txt"), "Usage: paloma-rfs COMMAND ...\n");
}

}  // namespace
}  // namespace paloma
