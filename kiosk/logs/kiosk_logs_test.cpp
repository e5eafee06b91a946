/*
 * Tests KioskLogs against a fake file system and a fake clock set to a fixed local time. The
 * fixture creates the log folder and its "Logs" sub-folder, because the writers create none. The
 * tests check the line format and the file each writer uses. They also check that lines are
 * appended in call order without truncation, that the day file changes when the clock passes
 * midnight, and that a failed write is only reported.
 */
#include "kiosk/logs/kiosk_logs.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"

namespace paloma {
namespace {

class KioskLogsTest : public ::testing::Test {
protected:
    KioskLogsTest() {
        // Both folders must exist beforehand, or the day-file writes would fail.
        files.addDirectory("/logs");
        files.addDirectory("/logs/Logs");
        clock.setLocalNow({2008, 5, 20, 11, 37, 49});
    }

    // A missing file reads as "<missing>", so a wrong path shows up in the comparison.
    std::string file(const std::string& path) { return files.readFile(path).value_or("<missing>"); }

    FakeFileSystem files;
    FakeClock clock;
    KioskLogs logs{files, clock, "/logs"};
};

TEST_F(KioskLogsTest, LineIsTimeStampTabMessageCrLf) {
    EXPECT_TRUE(logs.WriteBootLog(">>Started in mode 0"));
    EXPECT_EQ(file("/logs/boot.log"), "2008-05-20 11:37:49\t>>Started in mode 0\r\n");
}

TEST_F(KioskLogsTest, EveryWriterGoesToItsOwnFile) {
    struct Row {
        // A pointer to each writer member lets one loop check all six writers.
        bool (KioskLogs::*write)(std::string_view);
        const char* path;
    };
    const Row rows[] = {
        {&KioskLogs::WriteBootLog, "/logs/boot.log"},
        {&KioskLogs::WriteDebugLog, "/logs/debug.txt"},
        {&KioskLogs::WriteWebLog, "/logs/Logs/web2008-05-20.log"},
        {&KioskLogs::WritePrintLog, "/logs/Logs/print2008-05-20.log"},
        {&KioskLogs::WriteCashLog, "/logs/Logs/cash2008-05-20.log"},
        {&KioskLogs::WriteKillLog, "/logs/Logs/kill2008-05-20.log"},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE((logs.*row.write)("line")) << row.path;
        EXPECT_EQ(file(row.path), "2008-05-20 11:37:49\tline\r\n") << row.path;
    }
}

TEST_F(KioskLogsTest, LinesOfOneSecondKeepTheirOrderAndNothingIsTruncated) {
    // The existing content must survive: lines are appended, never rewritten.
    files.writeFileAtomic("/logs/boot.log", "earlier\r\n");
    logs.WriteBootLog("first");
    logs.WriteBootLog("second");
    EXPECT_EQ(file("/logs/boot.log"),
              "earlier\r\n2008-05-20 11:37:49\tfirst\r\n2008-05-20 11:37:49\tsecond\r\n");
}

TEST_F(KioskLogsTest, MidnightStartsANewDayFile) {
    // One second before midnight and one second after give two stamps on different days, which
    // must go to two different files.
    clock.setLocalNow({2008, 12, 31, 23, 59, 59});
    logs.WriteWebLog("OK:\thttp://a/");
    clock.advance(std::chrono::seconds(1));
    logs.WriteWebLog("OK:\thttp://b/");
    EXPECT_EQ(file("/logs/Logs/web2008-12-31.log"), "2008-12-31 23:59:59\tOK:\thttp://a/\r\n");
    EXPECT_EQ(file("/logs/Logs/web2009-01-01.log"), "2009-01-01 00:00:00\tOK:\thttp://b/\r\n");
}

TEST_F(KioskLogsTest, AFailingWriteIsReportedAndNothingElseHappens) {
    // Every write under "/logs" fails, and both a plain and a day-file writer return false.
    files.failWritesUnder("/logs");
    EXPECT_FALSE(logs.WriteBootLog("lost"));
    EXPECT_FALSE(logs.WriteKillLog("lost"));
    // The writers create no folders: a missing Logs folder is a failed write.
    FakeFileSystem empty;
    empty.addDirectory("/other");
    KioskLogs elsewhere(empty, clock, "/other");
    EXPECT_FALSE(elsewhere.WriteWebLog("lost"));
    EXPECT_FALSE(empty.exists("/other/Logs"));
}

}  // namespace
}  // namespace paloma
