/*
 * Tests ReadBootPointer and CreateFolderPath against a fake file system, with a real ModRegistry
 * in a temporary directory: first run, app-path and empty log paths, folders created level by
 * level, failures that stop the start, and an existing usetrans.
 */
#include "kiosk/startup/boot_pointer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "kiosk/logs/log_messages.h"
#include "kiosk/startup/folder_creation.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"

namespace paloma {
namespace {

class BootPointerTest : public ::testing::Test {
protected:
    // Only /opt, the program folder and /srv exist; the failure rows use paths outside them.
    BootPointerTest() {
        files.addDirectory("/opt");
        files.addDirectory("/opt/paloma");
        files.addDirectory("/srv");
        clock.setLocalNow({2008, 5, 20, 11, 37, 49});
    }
    // Removes the temporary registry directory with everything in it.
    ~BootPointerTest() override { std::filesystem::remove_all(registryDir); }

    static std::filesystem::path makeTempDir() {
        char pattern[] = "/tmp/boot-test-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern must be a writable array.
        return ::mkdtemp(pattern);
    }

    void writeBootIni(const std::string& text) {
        files.writeFileAtomic("/opt/paloma/pmboot.ini", text);
    }

    std::vector<std::string> bootLines(const std::string& folder) {
        return LogMessages(files.readFile(folder + "/boot.log").value_or(""));
    }

    BootPointerResult read(std::int16_t mode = 0) {
        return ReadBootPointer(files, logs, registry, "/opt/paloma", mode);
    }

    // Declared before registry, and members initialise in declaration order, so the directory
    // exists when ModRegistry opens its file; files likewise precedes logs.
    std::filesystem::path registryDir = makeTempDir();
    FakeFileSystem files;
    FakeClock clock;
    KioskLogs logs{files, clock, "/opt/paloma"};
    ModRegistry registry{registryDir / "registry.db"};
};

TEST_F(BootPointerTest, FirstRunCreatesTheBootFileAndWritesNoStartedLine) {
    const BootPointerResult result = read();
    ASSERT_EQ(result.outcome, BootPointerResult::Outcome::Resolved);
    EXPECT_EQ(result.folders.configFolder, "/opt/paloma");
    EXPECT_EQ(result.folders.logFolder, "/opt/paloma");
    const std::string ini = *files.readFile("/opt/paloma/pmboot.ini");
    EXPECT_NE(ini.find("[bootXML]"), std::string::npos);
    EXPECT_NE(ini.find("path=app-path"), std::string::npos);
    EXPECT_NE(ini.find("[GUI]"), std::string::npos);
    EXPECT_NE(ini.find("usetrans=1"), std::string::npos);
    // No Started or OK line on first run: those are written only when pmboot.ini already exists.
    EXPECT_EQ(bootLines("/opt/paloma"),
              (std::vector<std::string>{"!! created config XML path entry",
                                        "Loading config XML from /opt/paloma"}));
    // The registry value Path holds the log folder.
    EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "Path", ""), "/opt/paloma");
    EXPECT_TRUE(files.isDirectory("/opt/paloma/Logs"));
}

TEST_F(BootPointerTest, ProgramFolderForAppPathAndEmptyLogPath) {
    for (const char* logPath : {"logpath=app-path\r\n", "logpath=\r\n", ""}) {
        // Each round starts with a fresh boot.log so only its own lines are compared.
        files.removeFile("/opt/paloma/boot.log");
        writeBootIni(std::string("[bootXML]\r\npath=app-path\r\n") + logPath);
        const BootPointerResult result = read(1);
        EXPECT_EQ(result.folders.logFolder, "/opt/paloma");
        EXPECT_EQ(result.folders.configFolder, "/opt/paloma");
        // The log folder exists: no recovery line, but the day files' folder
        // is made so that activity lines are not lost.
        EXPECT_TRUE(files.isDirectory("/opt/paloma/Logs"));
        // The Loading line comes last because it is written after the branch.
        EXPECT_EQ(bootLines("/opt/paloma"),
                  (std::vector<std::string>{">>Started in mode 1", "OK: Initialised",
                                            "Loading config XML from /opt/paloma"}));
    }
}

TEST_F(BootPointerTest, MissingFoldersAreCreatedLevelByLevel) {
    // The trailing slash on path shows up in the log line but not in the result.
    writeBootIni("[bootXML]\r\npath=/srv/kiosk/config/\r\nlogpath=/srv/kiosk/logs\r\n");
    const BootPointerResult result = read();
    ASSERT_EQ(result.outcome, BootPointerResult::Outcome::Resolved);
    EXPECT_TRUE(files.isDirectory("/srv/kiosk/config"));
    EXPECT_TRUE(files.isDirectory("/srv/kiosk/logs/Logs"));
    // One trailing separator goes after the log line, so config.xml has no doubled one.
    EXPECT_EQ(result.folders.configFolder, "/srv/kiosk/config");
    EXPECT_EQ(result.folders.logFolder, "/srv/kiosk/logs");
    // /srv/kiosk/logs was missing, so the recovery line follows Started.
    EXPECT_EQ(bootLines("/srv/kiosk/logs"),
              (std::vector<std::string>{">>Started in mode 0", "!! created logs directory",
                                        "OK: Initialised",
                                        "Loading config XML from /srv/kiosk/config/"}));
    EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "Path", ""), "/srv/kiosk/logs");
}

TEST_F(BootPointerTest, FolderFailuresStopTheStartWithoutALogLine) {
    struct Row {
        const char* ini;
        const char* failedFolder;
    };
    const Row rows[] = {
        {"[bootXML]\r\npath=/media/usb/config\r\n", "/media/usb/config"},
        {"[bootXML]\r\npath=app-path\r\nlogpath=/mnt/logs\r\n", "/mnt/logs"},
        {"[bootXML]\r\npath=\r\n", ""},
    };
    // The third row's empty path fails with an empty folder name.
    for (const Row& row : rows) {
        writeBootIni(row.ini);
        const BootPointerResult result = read();
        EXPECT_EQ(result.outcome, BootPointerResult::Outcome::FolderFailure) << row.ini;
        EXPECT_EQ(result.failedFolder, row.failedFolder);
        // A failure writes no boot line at all.
        EXPECT_FALSE(files.exists("/opt/paloma/boot.log"));
    }
    EXPECT_EQ(FolderFailureText("/media/usb/config"),
              "Unable to start Paloma 2\n\npmboot.ini is incorrect, cannot find or create "
              "directory /media/usb/config");
}

TEST_F(BootPointerTest, FolderCreationRule) {
    files.writeFileAtomic("/srv/plain-file", "x");
    // Directory creation under /srv/locked fails, though the folder itself exists.
    files.failDirectoryCreationUnder("/srv/locked");
    files.addDirectory("/srv/locked");
    struct Row {
        const char* path;
        bool created;
    };
    const Row rows[] = {
        {"/srv/a/b/c", true},
        {"/srv//a2///b", true},
        {"/nowhere/a", false},
        {"/srv/plain-file/a", false},
        {"/srv/locked/a", false},
        {"relative/x", true},
        {"", false},
    };
    // Repeated slashes are tolerated, a path through a plain file or a missing top folder fails,
    // and a relative path is made under the program folder.
    for (const Row& row : rows) {
        EXPECT_EQ(CreateFolderPath(files, row.path, "/opt/paloma"), row.created) << row.path;
    }
    EXPECT_TRUE(files.isDirectory("/srv/a/b/c"));
    EXPECT_TRUE(files.isDirectory("/opt/paloma/relative/x"));
}

TEST_F(BootPointerTest, UseTransIsKeptWhenPresent) {
    // An explicit 0 is not the default 2, so it is kept.
    writeBootIni("[bootXML]\r\npath=app-path\r\n[GUI]\r\nusetrans=0\r\n");
    read();
    EXPECT_NE(files.readFile("/opt/paloma/pmboot.ini")->find("usetrans=0"), std::string::npos);
}

}  // namespace
}  // namespace paloma
