/*
 * Checks the host firewall's command builder and its tool lookup without running any firewall. A
 * table test passes rule addresses through HostFirewall::command for the ufw and nft tools and
 * compares the word lists it returns. A fixture builds two temporary tool folders and puts stub
 * scripts in them. It then checks which tool openPort picks, what command text reaches the
 * recording utility library and which outcome comes back. A last test checks that the program
 * launcher quotes a path containing a space as one word and treats a zero start result as failure.
 */
#include "prepwell/core/host_firewall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/utils/command_line.h"
#include "prepwell/core/utility_program_launcher.h"

namespace paloma {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

// Records the command text instead of starting anything: no firewall is
// ever touched by these tests.
class RecordingUtilities : public UtilityLibrary {
public:
    // Each start is recorded and answered with `result`. The tests treat 0 as a failed start and
    // any other value as started.
    std::uint32_t StartApp(std::string_view commandLine) override {
        started.emplace_back(commandLine);
        return result;
    }
    std::vector<std::string> started;
    std::uint32_t result = 4242;
};

// Shared rule; each test copies it and may replace only the address.
const FirewallRule kRule{"192.168.1.20", 15100, "Zoradivid Ezodav Ezarodad"};

TEST(HostFirewallCommand, UfwAndNftRules) {
    struct Row {
        HostFirewall::Tool tool;
        std::string address;
        Words words;
    };
    const HostFirewall::Tool ufw = HostFirewall::Tool::Ufw;
    const HostFirewall::Tool nft = HostFirewall::Tool::Nft;
    const std::vector<Row> rows{
        {ufw,
         "192.168.1.20",
         {"/sbin/x", "allow", "proto", "tcp", "to", "192.168.1.20", "port", "15100", "comment",
          "Zoradivid Ezodav Ezarodad"}},
        {ufw,
         "0.0.0.0",
         {"/sbin/x", "allow", "proto", "tcp", "to", "any", "port", "15100", "comment",
          "Zoradivid Ezodav Ezarodad"}},
        {ufw,
         "kiosk.local; reboot",
         {"/sbin/x", "allow", "proto", "tcp", "to", "any", "port", "15100", "comment",
          "Zoradivid Ezodav Ezarodad"}},
        {nft,
         "192.168.1.20",
         {"/sbin/x", "add", "rule", "inet", "filter", "input", "ip", "daddr", "192.168.1.20", "tcp",
          "dport", "15100", "accept", "comment", "\"Zoradivid Ezodav Ezarodad\""}},
        {nft,
         "fd00::5",
         {"/sbin/x", "add", "rule", "inet", "filter", "input", "ip6", "daddr", "fd00::5", "tcp",
          "dport", "15100", "accept", "comment", "\"Zoradivid Ezodav Ezarodad\""}},
        {nft,
         "::",
         {"/sbin/x", "add", "rule", "inet", "filter", "input", "tcp", "dport", "15100", "accept",
          "comment", "\"Zoradivid Ezodav Ezarodad\""}},
    };
    for (const Row& r : rows) {
        FirewallRule rule = kRule;
        rule.address = r.address;
        // The address is streamed into the failure message so that a failing row names itself.
        EXPECT_EQ(HostFirewall::command({r.tool, "/sbin/x"}, rule), r.words) << r.address;
    }
}

class HostFirewallTools : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps the folders of parallel runs apart; TearDown removes the whole
        // tree.
        root = fs::temp_directory_path() / ("prepwell_fw_" + std::to_string(::getpid()));
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
    }
    void TearDown() override { fs::remove_all(root); }

    // With executable false the stub gets mode 0644, so it exists but, as NoToolNothingStarted
    // shows, is not picked as a tool.
    void tool(const std::string& folder, const std::string& name, bool executable = true) {
        fs::path path = root / folder / name;
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), executable ? 0755 : 0644);
    }
    HostFirewall firewall() {
        // The search folders are given in order, a then b, instead of the host's defaults.
        return HostFirewall(utilities, {(root / "a").string(), (root / "b").string()});
    }

    fs::path root;
    RecordingUtilities utilities;
};

TEST_F(HostFirewallTools, NoToolNothingStarted) {
    tool("a", "ufw", false);
    EXPECT_EQ(firewall().openPort(kRule), Firewall::Outcome::NoFirewall);
    EXPECT_TRUE(utilities.started.empty());
}

// nft sits in the earlier folder and ufw in the later one, so the result shows that the tool kind
// decides, not the folder order.
TEST_F(HostFirewallTools, UfwWinsOverNftAndRunsWithoutShell) {
    tool("a", "nft");
    tool("b", "ufw");
    EXPECT_EQ(firewall().openPort(kRule), Firewall::Outcome::Requested);
    ASSERT_EQ(utilities.started.size(), 1u);
    Words expected{(root / "b" / "ufw").string(),
                   "allow",
                   "proto",
                   "tcp",
                   "to",
                   "192.168.1.20",
                   "port",
                   "15100",
                   "comment",
                   "Zoradivid Ezodav Ezarodad"};
    // Splitting the recorded text back into words checks that the full path and the multi-word
    // comment each arrive as one word.
    EXPECT_EQ(SplitCommandLine(utilities.started[0]), expected);
}

TEST_F(HostFirewallTools, NftAloneAndAFailedStart) {
    tool("b", "nft");
    utilities.result = 0;
    EXPECT_EQ(firewall().openPort(kRule), Firewall::Outcome::StartFailed);
    ASSERT_EQ(utilities.started.size(), 1u);
    // A start result of 0 gives StartFailed, yet the command was still tried exactly once.
    EXPECT_EQ(SplitCommandLine(utilities.started[0])->at(0), (root / "b" / "nft").string());
}

TEST_F(HostFirewallTools, LauncherStartsThePathAsOneWord) {
    // The space in the file name exercises the quoting of the path.
    tool("a", "wiz mont");
    UtilityProgramLauncher launcher(utilities);
    std::string path = (root / "a" / "wiz mont").string();
    EXPECT_TRUE(launcher.exists(path));
    // A directory is not a regular file, so exists rejects it.
    EXPECT_FALSE(launcher.exists((root / "a").string()));
    EXPECT_TRUE(launcher.start(path));
    EXPECT_EQ(SplitCommandLine(utilities.started.at(0)), Words{path});
    utilities.result = 0;
    EXPECT_FALSE(launcher.start(path));
}

}  // namespace
}  // namespace paloma
