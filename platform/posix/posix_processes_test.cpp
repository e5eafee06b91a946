/*
 * Runs PosixProcesses against real programs: starting without a shell, passing arguments
 * untouched, the SIGTERM-then-SIGKILL path for a program that ignores TERM, ending a process
 * another instance started, and refusing ids that kill(2) treats as groups or as the kiosk itself.
 */
#include "platform/posix/posix_processes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace paloma {
namespace {

using std::chrono::milliseconds;

// Waits (bounded) until `done` holds; the bound only keeps a broken build from
// hanging, it is not what the tests measure.
template <typename Condition>
bool eventually(Condition done) {
    // Up to 1000 polls 10 ms apart, about ten seconds, then one last check.
    for (int step = 0; step < 1000; ++step) {
        if (done()) return true;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return done();
}

bool procEntryExists(std::int32_t pid) {
    return std::filesystem::exists("/proc/" + std::to_string(pid));
}

TEST(PosixProcessesTest, StartsWithoutAShellKillsAndReapsItsChildren) {
    PosixProcesses processes;
    const auto pid = processes.start("sleep", {"30"}, WindowShow::Hidden);
    ASSERT_TRUE(pid.has_value());
    EXPECT_TRUE(processes.isRunning(*pid));
    EXPECT_TRUE(processes.kill(*pid));
    // isRunning must already be false when kill returns, even though the /proc entry may linger
    // until the child is reaped.
    EXPECT_FALSE(processes.isRunning(*pid));
    // Reaped: not even a zombie is left.
    EXPECT_TRUE(eventually([&] { return !procEntryExists(*pid); }));

    // A program that cannot be found and an empty program name both give no id.
    EXPECT_EQ(processes.start("/no/such/program", {}, WindowShow::Normal), std::nullopt);
    EXPECT_EQ(processes.start("", {}, WindowShow::Normal), std::nullopt);
    EXPECT_EQ(processes.ownProcessId(), ::getpid());
}

TEST(PosixProcessesTest, ArgumentsReachTheProgramUnchanged) {
    char pattern[] = "/tmp/posix-processes-test-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    // A name full of shell metacharacters: a shell would split or expand it, so finding exactly
    // one file with this exact name shows the argument arrived whole.
    const std::string name = folder + "/a b;c $HOME `x` *";
    PosixProcesses processes;
    const auto pid = processes.start("/usr/bin/touch", {name}, WindowShow::Normal);
    ASSERT_TRUE(pid.has_value());
    // touch ends by itself; waiting for that ensures the file exists before it is looked for.
    EXPECT_TRUE(eventually([&] { return !processes.isRunning(*pid); }));
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(folder);
}

TEST(PosixProcessesTest, AProgramIgnoringTheRequestToEndIsEndedByForce) {
    // A grace of 100 ms keeps the wait between SIGTERM and SIGKILL short.
    PosixProcesses processes(milliseconds(100));
    const auto pid =
        processes.start("/bin/sh", {"-c", "trap '' TERM; exec sleep 30"}, WindowShow::Hidden);
    ASSERT_TRUE(pid.has_value());
    // Give the shell time to install its trap: until then TERM alone would do.
    EXPECT_TRUE(eventually([&] {
        std::ifstream status("/proc/" + std::to_string(*pid) + "/comm");
        std::string command;
        // comm reads sleep once the shell has exec'd it; an ignored TERM stays ignored across
        // exec, so only SIGKILL can end the process.
        return std::getline(status, command) && command == "sleep";
    }));
    EXPECT_TRUE(processes.kill(*pid));
    EXPECT_FALSE(processes.isRunning(*pid));
}

TEST(PosixProcessesTest, ProcessesItDidNotStartAreSeenAndEndedToo) {
    PosixProcesses owner;
    // This second instance did not start the process, so its isRunning and kill go through signals
    // and /proc instead of a child table.
    PosixProcesses stranger(milliseconds(500));
    const auto pid = owner.start("/bin/sleep", {"30"}, WindowShow::Normal);
    ASSERT_TRUE(pid.has_value());
    EXPECT_TRUE(stranger.isRunning(*pid));
    EXPECT_TRUE(stranger.kill(*pid));
    EXPECT_FALSE(stranger.isRunning(*pid));
    // The owner learns of the end only through its own child table, so this waits for it to catch
    // up.
    EXPECT_TRUE(eventually([&] { return !owner.isRunning(*pid); }));

    // Ids that kill(2) would read as process groups, and the kiosk itself.
    EXPECT_FALSE(stranger.isRunning(0));
    // kill(2) reads 0 as the caller's own group and -1 as every process it may signal, so both
    // count as not running.
    EXPECT_FALSE(stranger.isRunning(-1));
    // The kiosk's own id is refused instead of being signalled.
    EXPECT_FALSE(stranger.kill(::getpid()));
}

}  // namespace
}  // namespace paloma
