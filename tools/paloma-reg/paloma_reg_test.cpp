/*
 * Drives the built paloma-reg binary end to end as a child process and checks its exit codes,
 * standard output and standard error against the registry library. Each test gets a fresh folder
 * under the temporary directory. Start spawns the tool with the caller's environment minus its
 * PALOMA_ entries and sends the child's output into files named by a tag in that folder. Finish
 * waits for the child and reads those files back into an Outcome. Run and RunOnFile chain the two
 * for one call at a time, while the parallel test calls Start for every writer before any Finish.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/registry/mod_registry.h"
#include "common/registry/registry_store.h"

// The process environment; Start copies it into each child's environment.
extern char** environ;

namespace paloma {
namespace {

namespace fs = std::filesystem;

// In C++ source "\\" is one backslash, so the tool receives the key path Software\Vantor\Paloma.
constexpr const char* kPaloma = "Software\\Vantor\\Paloma";

// One finished run of the tool; exitCode stays -1 when the child could not be started or did not
// exit normally.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the real paloma-reg with the given arguments and extra environment entries
// (PALOMA_* of the caller are left out).
class PalomaRegTest : public testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep concurrent test processes and different tests out of each
        // other's folders; remove_all clears anything left by an earlier aborted run.
        folder_ = fs::temp_directory_path() /
                  ("paloma-reg-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Only a name: the tool creates this file on the first set.
        registry_ = folder_ / "registry.db";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The tag names the .out and .err files, so children running at the same time need distinct
    // tags or they truncate each other's output. Returns the child's pid, or -1 when spawning
    // fails.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& tag) {
        std::vector<std::string> argvText = {PALOMA_REG_BINARY};
        argvText.insert(argvText.end(), args.begin(), args.end());
        // The char pointers point into argvText's strings, which must stay alive until posix_spawn
        // returns; both vectors are locals that outlive the call.
        std::vector<char*> argv;
        for (std::string& arg : argvText)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        std::vector<std::string> envText;
        // Skipping the caller's PALOMA_ entries keeps settings such as PALOMA_REGISTRY from
        // steering the tool to another file.
        for (char** entry = environ; *entry; ++entry) {
            if (std::string_view(*entry).starts_with("PALOMA_")) continue;
            envText.emplace_back(*entry);
        }
        // Without a registry setting the tool falls back to its program folder's file;
        // point that folder at the test folder so nothing outside it is touched.
        envText.push_back("PALOMA_PROGRAM_DIR=" + folder_.string());
        // Per-test entries go after PALOMA_PROGRAM_DIR.
        envText.insert(envText.end(), env.begin(), env.end());
        std::vector<char*> envp;
        for (std::string& entry : envText)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string outFile = (folder_ / (tag + ".out")).string();
        const std::string errFile = (folder_ / (tag + ".err")).string();
        // Descriptors 1 and 2 are opened in the child before the program starts; O_TRUNC makes a
        // rerun with the same tag replace the old output.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        // argv[0] is used as a path with no PATH search; posix_spawn returns zero on success and
        // an error number otherwise.
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed == 0 ? pid : -1;
    }

    Outcome Finish(pid_t pid, const std::string& tag) {
        Outcome outcome;
        int status = 0;
        // A child killed by a signal fails WIFEXITED, so its exitCode stays -1.
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
        }
        // The files are read only after waitpid, so they hold the child's complete output; a file
        // that was never created reads as an empty string.
        outcome.out = Read(folder_ / (tag + ".out"));
        outcome.err = Read(folder_ / (tag + ".err"));
        return outcome;
    }

    // Always uses the tag "run", so calls must not overlap.
    Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        return Finish(Start(args, env, "run"), "run");
    }
    Outcome RunOnFile(std::vector<std::string> args) {
        // The option goes in front of the command words.
        args.insert(args.begin(), {"--registry", registry_.string()});
        return Run(args);
    }

    // Binary mode keeps the bytes exactly as the tool wrote them.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    fs::path registry_;
};

// Values written by the tool must be readable through ModRegistry, and values written through
// ModRegistry must be readable by the tool.
TEST_F(PalomaRegTest, WritesWhatTheLibraryReadsAndReadsWhatItWrites) {
    EXPECT_EQ(RunOnFile({"set", "HKLM", kPaloma, "CRlvl", "S", "594"}).exitCode, 0);
    // Lowercase root, and "true" accepted as a boolean.
    EXPECT_EQ(RunOnFile({"set", "hklm", kPaloma, "Ok", "B", "true"}).exitCode, 0);
    // Lowercase kind letter, and a negative D number.
    EXPECT_EQ(RunOnFile({"set", "HKCU", kPaloma, "Runs", "d", "-5"}).exitCode, 0);
    {
        // The block ends the library's use of the file before the tool opens it again.
        ModRegistry registry(registry_);
        // The application form ("Vantor", "Paloma") finds the value that was set under HKLM
        // Software\Vantor\Paloma.
        EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "CRlvl", ""), "594");
        EXPECT_EQ(registry.ReadBoolean("HKLM", kPaloma, "Ok", false), true);
        EXPECT_EQ(registry.ReadNumber("HKCU", kPaloma, "Runs", 0), -5);
        ASSERT_EQ(registry.WriteAppValue("Vantor", "Paloma", "Path", "/var/log/paloma"),
                  SettingStatus::Ok);
    }
    // Key path and name in a different letter case still find "Path".
    Outcome got = RunOnFile({"get", "HKLM", "software\\vantor\\paloma", "path"});
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.out, "/var/log/paloma\n");
    EXPECT_EQ(got.err, "");

    Outcome listed = RunOnFile({"list", "HKLM", kPaloma});
    EXPECT_EQ(listed.exitCode, 0);
    // The boolean set from "true" lists as -1, and Runs is missing because it lives under HKCU,
    // not HKLM.
    EXPECT_EQ(listed.out, "CRlvl\tS\t594\nOk\tB\t-1\nPath\tS\t/var/log/paloma\n");

    EXPECT_EQ(RunOnFile({"delete", "HKLM", kPaloma, "CRlvl"}).exitCode, 0);
    ModRegistry registry(registry_);
    EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "CRlvl", "gone"), "gone");
}

// Arguments travel through posix_spawn with no shell, so quotes, semicolons and $( ) arrive
// unchanged.
TEST_F(PalomaRegTest, ValuesAreTakenLiterally) {
    const std::string tricky = "a'b\"c; rm -rf / $(x) \t end";
    // The leading "--" makes every word positional, so "--help" becomes the value's name instead
    // of the help option.
    EXPECT_EQ(RunOnFile({"--", "set", "HKLM", "K", "--help", "S", tricky}).exitCode, 0);
    EXPECT_EQ(RunOnFile({"get", "HKLM", "K", "--", "--help"}).out, tricky + "\n");
    // list shows the tab as a backslash and t, while get above prints the value raw.
    EXPECT_EQ(RunOnFile({"list", "HKLM", "K"}).out, "--help\tS\ta'b\"c; rm -rf / $(x) \\t end\n");
}

TEST_F(PalomaRegTest, ExitCodesAndMessages) {
    ASSERT_EQ(RunOnFile({"set", "HKLM", kPaloma, "A", "S", "1"}).exitCode, 0);
    struct Row {
        std::vector<std::string> args;
        int exitCode;
        std::string errStart;
    };
    // Missing values and keys exit 1; usage errors exit 2. 4294967296 is 2^32, one more than the
    // largest unsigned 32-bit number.
    const Row rows[] = {
        {{"get", "HKLM", kPaloma, "Missing"}, 1, "paloma-reg: no such value"},
        {{"delete", "HKLM", kPaloma, "Missing"}, 1, "paloma-reg: no such value"},
        {{"list", "HKLM", "No\\Such"}, 1, "paloma-reg: no such key"},
        {{}, 2, "paloma-reg: no command given"},
        {{"fetch", "HKLM", kPaloma, "A"}, 2, "paloma-reg: unknown command 'fetch'"},
        {{"get", "HKLM", kPaloma}, 2, "paloma-reg: get takes 3 arguments, not 2"},
        {{"get", "HKEY_LOCAL_MACHINE", kPaloma, "A"}, 2, "paloma-reg: unknown root"},
        {{"set", "HKLM", kPaloma, "A", "X", "1"}, 2, "paloma-reg: unknown kind 'X'"},
        {{"set", "HKLM", kPaloma, "A", "D", "12x"},
         2,
         "paloma-reg: '12x' is not a value of kind D"},
        {{"set", "HKLM", kPaloma, "A", "D", "4294967296"}, 2, "paloma-reg: '4294967296' is not"},
        {{"set", "HKLM", kPaloma, "A", "B", "maybe"}, 2, "paloma-reg: 'maybe' is not"},
        {{"--verbose", "get", "HKLM", kPaloma, "A"}, 2, "paloma-reg: unknown option --verbose"},
    };
    // Every failing row must leave standard output empty.
    for (const Row& row : rows) {
        Outcome outcome = RunOnFile(row.args);
        EXPECT_EQ(outcome.exitCode, row.exitCode) << outcome.err;
        EXPECT_TRUE(outcome.err.starts_with(row.errStart)) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // Nothing above changed the stored value.
    EXPECT_EQ(RunOnFile({"get", "HKLM", kPaloma, "A"}).out, "1\n");
}

// Covers a file that is not a registry, a missing file read by get, and a file whose directory
// does not exist.
TEST_F(PalomaRegTest, BadRegistryFilesAreErrors) {
    const fs::path broken = folder_ / "broken.db";
    // 4096 bytes of 'x' are not a registry file, so opening fails with exit 2 and a message
    // prefixed by the path.
    std::ofstream(broken) << std::string(4096, 'x');
    Outcome outcome = Run({"--registry", broken.string(), "get", "HKLM", kPaloma, "A"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.err.starts_with("paloma-reg: " + broken.string() + ": ")) << outcome.err;

    // The "--registry=FILE" form; a get on a missing file exits 1 and must not create it.
    outcome = Run({"--registry=" + (folder_ / "none.db").string(), "get", "HKLM", kPaloma, "A"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("does not exist"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(folder_ / "none.db"));

    // Parent directories are not created, so opening for set fails with exit 2.
    outcome =
        Run({"--registry", (folder_ / "no/dir/r.db").string(), "set", "HKLM", "K", "A", "S", "1"});
    EXPECT_EQ(outcome.exitCode, 2);
}

// Each read must come from the file that its highest-priority source names.
TEST_F(PalomaRegTest, RegistryFileComesFromOptionThenEnvironmentThenProgramFolder) {
    const fs::path fromEnvironment = folder_ / "env.db";
    registry_ = folder_ / "option.db";
    const std::string env = "PALOMA_REGISTRY=" + fromEnvironment.string();
    // Only the environment names a file, so this value goes to env.db.
    ASSERT_EQ(Run({"set", "HKLM", "K", "A", "S", "env"}, {env}).exitCode, 0);
    // The option outranks the environment, so this value goes to option.db.
    ASSERT_EQ(Run({"--registry", registry_.string(), "set", "HKLM", "K", "A", "S", "option"}, {env})
                  .exitCode,
              0);
    // With neither source the tool uses registry.db in the PALOMA_PROGRAM_DIR folder that Start
    // sets.
    ASSERT_EQ(Run({"set", "HKLM", "K", "A", "S", "default"}).exitCode, 0);
    EXPECT_EQ(Run({"get", "HKLM", "K", "A"}, {env}).out, "env\n");
    EXPECT_EQ(RunOnFile({"get", "HKLM", "K", "A"}).out, "option\n");
    EXPECT_EQ(Run({"get", "HKLM", "K", "A"}).out, "default\n");
    EXPECT_TRUE(fs::exists(folder_ / "registry.db"));
}

// Eight processes write different names into one file at the same time; all eight must be present
// afterwards, so no writer may overwrite another's change.
TEST_F(PalomaRegTest, ParallelInvocationsLoseNoWrite) {
    constexpr int kWriters = 8;
    std::vector<pid_t> writers;
    for (int i = 0; i < kWriters; ++i) {
        // Every writer starts before any is waited for, so the runs overlap; each gets its own tag
        // for its output files.
        writers.push_back(Start({"--registry", registry_.string(), "set", "HKLM", kPaloma,
                                 "v" + std::to_string(i), "D", std::to_string(i)},
                                {}, "w" + std::to_string(i)));
    }
    for (int i = 0; i < kWriters; ++i) {
        Outcome outcome = Finish(writers[i], "w" + std::to_string(i));
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    }
    // Reads the result directly through RegistryStore instead of the tool.
    auto store = RegistryStore::Open(registry_, OpenMode::MustExist);
    ASSERT_TRUE(store.ok()) << store.error();
    auto listed = store.value()->List(RegistryRoot::LocalMachine, kPaloma);
    ASSERT_TRUE(listed.ok());
    EXPECT_EQ(listed.value().size(), static_cast<std::size_t>(kWriters));
}

// --help prints to standard output and exits 0, with nothing on standard error.
TEST_F(PalomaRegTest, HelpGoesToStandardOutput) {
    Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage: paloma-reg")) << outcome.out;
    EXPECT_NE(outcome.out.find("Exit codes: 0 done, 1 no such value, 2 usage"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
}

}  // namespace
}  // namespace paloma
