/*
 * Checks that KioskShellLog sends event, debug and print lines to the boot log, the debug file and
 * the dated print log, using a fake file system and a fixed clock.
 */
#include "kiosk/shell/kiosk_shell_log.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"

namespace paloma {
namespace {

TEST(KioskShellLog, WritesToTheEventDebugAndPrintLogs) {
    FakeFileSystem files;
    // The Logs directory is created first because the print log is written inside it.
    files.addDirectory("/var/log/paloma/Logs");
    FakeClock clock(LocalDateTime{2026, 12, 12, 14, 5, 0});
    KioskLogs logs(files, clock, "/var/log/paloma");
    KioskShellLog log(logs);

    log.event("!! New window refused: 20 tabs are open");
    log.debug("URL BEGIN: http://page/");
    log.print("http://page/\tOK");

    // Each line is the clock's time, a tab, the message and CRLF; the print log's file name
    // carries the same date.
    EXPECT_EQ(files.readFile("/var/log/paloma/boot.log"),
              "2026-12-12 14:05:00\t!! New window refused: 20 tabs are open\r\n");
    EXPECT_EQ(files.readFile("/var/log/paloma/debug.txt"),
              "2026-12-12 14:05:00\tURL BEGIN: http://page/\r\n");
    EXPECT_EQ(files.readFile("/var/log/paloma/Logs/print2026-12-12.log"),
              "2026-12-12 14:05:00\thttp://page/\tOK\r\n");
}

}  // namespace
}  // namespace paloma
