/*
 * Fills a boot.log using the kiosk's own boot-pointer code and log writer, against a real registry
 * file and a fake clock, over three runs. It then starts the logmont viewer as a separate process
 * and compares its oldest-first text output line for line. The viewer's environment holds only
 * PATH, PALOMA_PROGRAM_DIR and PALOMA_REGISTRY, so the viewer can only find the log through what
 * the kiosk code wrote. The fixture gives each run a folder under the temp directory named after
 * the process id and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/registry/mod_registry.h"
#include "common/registry/registry_store.h"
#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/startup/boot_pointer.h"
#include "platform/fake/fake_clock.h"
#include "platform/posix/posix_file_system.h"
#include "tests/e2e/logmont/logmont_process.h"

namespace paloma {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The kiosk's own start-up code and log writer fill boot.log and register its
// folder, three runs long: a first run, an orderly Control Mode run and a Kiosk
// Mode run that never closed. The viewer then finds and shows it all.
class KioskWrittenLog : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous runs of the test binary from sharing a folder.
        root = fs::temp_directory_path() / ("logmont_kiosk_" + std::to_string(::getpid()));
        program = root / "paloma";
        fs::create_directories(program);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    fs::path program;
};

TEST_F(KioskWrittenLog, ViewerShowsWhatTheKioskWrote) {
    fs::path registryFile = root / "registry.db";
    {
        auto store = RegistryStore::Open(registryFile);
        ASSERT_TRUE(store) << store.error();
        ModRegistry registry(*store.value());
        PosixFileSystem files;
        // The clock starts two seconds before the new year so the runs cross a date change. Each
        // start advances 1 s and each explicit advance adds another: the first start is at
        // 23:59:58, its close at 23:59:59, start(1) at 00:00:00, its writes at 00:00:01, and the
        // last start at 00:00:02, all as expected below.
        FakeClock clock(LocalDateTime{2026, 12, 31, 23, 59, 58});
        KioskLogs logs(files, clock, program.string());

        // The mode argument shows up in the expected rows as "Started in mode 1", Control Mode,
        // and "Started in mode 0", Kiosk Mode.
        auto start = [&](std::int16_t mode) {
            BootPointerResult result =
                ReadBootPointer(files, logs, registry, program.string(), mode);
            ASSERT_EQ(result.outcome, BootPointerResult::Outcome::Resolved);
            clock.advance(1s);
        };
        start(0);
        // The number after "closed OK" selects the viewer's reason text. In the expected output, 3
        // shows "Stopped correctly from Settings Panel" and 7 shows "Session Logged Off".
        logs.WriteBootLog("<< Application closed OK 3");
        clock.advance(1s);
        start(1);
        logs.WriteBootLog("ok: Config updated");
        logs.WriteBootLog("<< Application closed OK 7");
        clock.advance(1s);
        // This last run writes no close line, which makes it the Kiosk Mode run that never closed.
        start(0);
    }

    std::vector<std::string> env{"PATH=/usr/bin:/bin", "PALOMA_PROGRAM_DIR=" + program.string(),
                                 "PALOMA_REGISTRY=" + registryFile.string()};
    // Passing env replaces the viewer's whole environment rather than adding to it.
    LogmontProcess::Result run = LogmontProcess::run({"--text", "--oldest-first"}, root, &env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string folder = program.string();
    EXPECT_EQ(run.out,
              "5\tcreated config XML path entry\t31/12/2026\t23:59:58\t"
              "User Configuration file set to " +
                  folder +
                  "/config.xml\n"
                  "3\tLoading config XML from " +
                  folder +
                  "\t31/12/2026\t23:59:58\t\n"
                  "2\tApplication closed OK\t31/12/2026\t23:59:59\t"
                  "Stopped correctly from Settings Panel\n"
                  "1\tStarted in mode 1\t01/01/2027\t00:00:00\tControl Mode\n"
                  "3\tInitialised\t01/01/2027\t00:00:00\t\n"
                  "3\tLoading config XML from " +
                  folder +
                  "\t01/01/2027\t00:00:00\t\n"
                  "4\tConfig updated\t01/01/2027\t00:00:01\t\n"
                  "2\tApplication closed OK\t01/01/2027\t00:00:01\tSession Logged Off\n"
                  "1\tStarted in mode 0\t01/01/2027\t00:00:02\tKiosk Mode\n"
                  "3\tInitialised\t01/01/2027\t00:00:02\t\n"
                  "3\tLoading config XML from " +
                  folder + "\t01/01/2027\t00:00:02\t\n");
}

}  // namespace
}  // namespace paloma
