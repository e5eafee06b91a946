/*
 * Tests process launching, termination and a string cipher round trip through UtilityLibrary,
 * treating each returned id as a process id that can be looked up under /proc and signalled. Each
 * test gets its own temporary folder, and child programs write marker files there so the test can
 * wait on them with Eventually. The kill tests check that IsRunning turns false and also that the
 * process later disappears entirely, so reaping is covered as well as signalling.
 */
#include "common/utils/utility_library.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace paloma {
namespace {

namespace fs = std::filesystem;

// Polls a condition that a child process makes true; the bound only keeps a broken
// build from hanging.
template <typename Condition>
bool Eventually(Condition condition) {
    // At 2000 tries of 5 ms each, the wait gives up after about ten seconds.
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last check after the final sleep, so a condition that turned true during that sleep
    // still counts.
    return condition();
}

// True once no process with that id exists, zombies included.
bool ProcessGone(std::uint32_t id) {
    return !fs::exists("/proc/" + std::to_string(id));
}

class UtilityLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id plus the test name keeps concurrent runs and separate tests from sharing
        // files.
        folder_ = fs::temp_directory_path() /
                  ("paloma-utils-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    UtilityLibrary library_;
};

TEST_F(UtilityLibraryTest, StartAppPassesShellSplitArgumentsWithoutAShell) {
    const fs::path out = folder_ / "args.txt";
    // The child shell prints its arguments one a line; nothing of them is expanded by us.
    const std::string command = "/bin/sh -c 'printf \"%s\\n\" \"$@\" > \"$0\"' " + out.string() +
                                " \"two words\" C:\\\\Apps\\\\im.exe '$HOME' '*'";
    const std::uint32_t id = library_.StartApp(command);
    ASSERT_NE(id, 0u);
    // Waiting for the child to stop first means the file is complete before it is read.
    ASSERT_TRUE(Eventually([&] { return !library_.IsRunning(id); }));
    // Shell-style splitting is expected: double and single quotes group words and are dropped, and
    // an unquoted doubled backslash becomes one, so exactly these four arguments are printed.
    EXPECT_EQ(ReadFile(out), "two words\nC:\\Apps\\im.exe\n$HOME\n*\n");
    // The ended child was reaped: no zombie is left behind.
    EXPECT_TRUE(Eventually([&] { return ProcessGone(id); }));
}

TEST_F(UtilityLibraryTest, StartAppGivesZeroWhenNothingStarts) {
    // Empty or blank commands, an empty quoted program name, a missing program and an unclosed
    // quote are each expected to yield zero.
    for (const char* command : {"", "   ", "/nonexistent/program --flag", "''",
                                "/bin/true 'unclosed", "no-such-program-on-path-xyz"}) {
        EXPECT_EQ(library_.StartApp(command), 0u) << command;
    }
}

TEST_F(UtilityLibraryTest, KillAppEndsARunningProgram) {
    const std::uint32_t id = library_.StartApp("sleep 60");
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(library_.IsRunning(id));
    library_.KillApp(id);
    // Expected false right away, not just eventually: KillApp should not return while the child
    // still counts as running.
    EXPECT_FALSE(library_.IsRunning(id));
    EXPECT_TRUE(Eventually([&] { return ProcessGone(id); }));
}

TEST_F(UtilityLibraryTest, KillAppForcesAProgramThatIgnoresTerminate) {
    const fs::path ready = folder_ / "ready";
    const std::uint32_t id = library_.StartApp(
        "/bin/sh -c 'trap \"\" TERM; touch \"$0\"; while :; do sleep 1; done' " + ready.string());
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(Eventually([&] { return fs::exists(ready); }));
    library_.KillApp(id);
    EXPECT_FALSE(library_.IsRunning(id));
    EXPECT_TRUE(Eventually([&] { return ProcessGone(id); }));
}

TEST_F(UtilityLibraryTest, KillAppLeavesProcessesItDidNotStartAlone) {
    // Forked directly, so the library never started this process.
    const pid_t stranger = ::fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        ::execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    library_.KillApp(static_cast<std::uint32_t>(stranger));
    // Signal 0 only checks that the process still exists.
    EXPECT_EQ(::kill(stranger, 0), 0) << "the stranger was signalled";
    int status = 0;
    // WNOHANG returning 0 means the child is still alive.
    EXPECT_EQ(::waitpid(stranger, &status, WNOHANG), 0) << "the stranger ended";
    ::kill(stranger, SIGKILL);
    ::waitpid(stranger, &status, 0);
}

// value() throws if Encrypt gives no result, which fails the test.
TEST_F(UtilityLibraryTest, EncryptAndDeCryptRoundTrip) {
    std::string cipher = library_.Encrypt("admin", "5813946027318462").value();
    EXPECT_EQ(library_.DeCrypt(cipher, "5813946027318462"), "admin");
    EXPECT_EQ(library_.DeCrypt(cipher, "other"), std::nullopt);
}

}  // namespace
}  // namespace paloma
