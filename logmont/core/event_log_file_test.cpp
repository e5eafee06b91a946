/*
 * Runs EventLogFile against real files in a temporary folder made for each test. It covers line
 * splitting and order, the missing, unreadable and empty outcomes, and the helpers that build and
 * take apart log paths.
 */
#include "logmont/core/event_log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace paloma {
namespace {

namespace fs = std::filesystem;

class EventLogFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique, so parallel runs and separate
        // tests never share a boot.log.
        folder = fs::temp_directory_path() /
                 ("logmont_file_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& bytes) {
        std::string path = (folder / "boot.log").string();
        // Binary mode writes CR LF exactly as given, so the split is tested on the true bytes.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder;
};

TEST_F(EventLogFileTest, ReadsLinesInFileOrderWithoutLineEnds) {
    EventLogFile log(
        write("2008-05-20 11:37:49\t>>Started in mode 0\r\n"
              "2008-05-20 11:37:50\tOK: Initialised\r\n"));
    EventLogSource::Lines read = log.read();
    EXPECT_EQ(read.status, EventLogSource::Status::Ok);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"2008-05-20 11:37:49\t>>Started in mode 0",
                                                    "2008-05-20 11:37:50\tOK: Initialised"}));
}

TEST_F(EventLogFileTest, MissingUnreadableAndEmpty) {
    // Both a file that does not exist and one whose parent folder does not exist report Missing.
    EXPECT_EQ(EventLogFile((folder / "none.log").string()).read().status,
              EventLogSource::Status::Missing);
    EXPECT_EQ(EventLogFile((folder / "none" / "boot.log").string()).read().status,
              EventLogSource::Status::Missing);
    // The path exists but is a directory, so it is Unreadable rather than Missing.
    EXPECT_EQ(EventLogFile(folder.string()).read().status, EventLogSource::Status::Unreadable);

    // An empty file still reads as Ok, just with no lines.
    EventLogSource::Lines empty = EventLogFile(write("")).read();
    EXPECT_EQ(empty.status, EventLogSource::Status::Ok);
    EXPECT_TRUE(empty.lines.empty());
}

TEST(EventLogFileSplit, LineEnds) {
    struct Row {
        std::string text;
        std::vector<std::string> lines;
    };
    // The rows cover CR LF, LF, a lone CR, runs of blank lines that vanish, a text that is only a
    // line end, and a tab kept inside a line.
    const std::vector<Row> rows{
        {"a\r\nb\r\n", {"a", "b"}},     {"a\nb", {"a", "b"}}, {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\n\r\nb", {"a", "b"}}, {"\r\n", {}},         {"tab\tinside\r\n", {"tab\tinside"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(EventLogFile::splitLines(r.text), r.lines);
}

TEST(EventLogFilePath, RegisteredFolderNamesTheLog) {
    EXPECT_EQ(EventLogFile::pathInFolder("/var/log/paloma"), "/var/log/paloma/boot.log");
    EXPECT_EQ(EventLogFile::pathInFolder("/var/log/paloma/"), "/var/log/paloma/boot.log");
    // "nopath" is handled like any other folder name, with the slash and file name added.
    EXPECT_EQ(EventLogFile::pathInFolder("nopath"), "nopath/boot.log");
    EXPECT_EQ(EventLogFile::folderOf("/var/log/paloma/boot.log"), "/var/log/paloma");
    EXPECT_EQ(EventLogFile::folderOf("/boot.log"), "/");
    EXPECT_EQ(EventLogFile::folderOf("boot.log"), ".");
}

}  // namespace
}  // namespace paloma
