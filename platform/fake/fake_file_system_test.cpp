/*
 * Checks FakeFileSystem against disk-like rules: paths are normalised, a file needs an existing
 * parent folder, folders are made one level at a time and listed sorted, and injected failures
 * reach a path and everything beneath it. The operation log keeps each write, append, folder
 * creation and removal with its outcome.
 */
#include "platform/fake/fake_file_system.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

TEST(FakeFileSystemTest, BehavesLikeADiskForFoldersAndFiles) {
    FakeFileSystem files;
    // addDirectory also creates /kiosk, so /kiosk/config.xml can be written and the root later
    // lists kiosk.
    files.addDirectory("/kiosk/Logs");

    EXPECT_TRUE(files.writeFileAtomic("/kiosk/config.xml", "<a/>"));
    EXPECT_TRUE(files.appendToFile("/kiosk/Logs/boot.log", "one\r\n"));
    // The doubled slash is normalised, so this appends to the same file as the line above.
    EXPECT_TRUE(files.appendToFile("/kiosk//Logs/boot.log", "two\r\n"));
    EXPECT_EQ(files.readFile("/kiosk/Logs/boot.log"), "one\r\ntwo\r\n");

    // Nothing is written into a folder that does not exist, nor over a folder.
    EXPECT_FALSE(files.writeFileAtomic("/missing/config.xml", "x"));
    EXPECT_FALSE(files.appendToFile("/missing/boot.log", "x"));
    EXPECT_FALSE(files.writeFileAtomic("/kiosk/Logs", "x"));
    EXPECT_FALSE(files.exists("/missing"));

    // One level at a time; an existing folder counts as created.
    EXPECT_FALSE(files.createDirectory("/a/b"));
    EXPECT_TRUE(files.createDirectory("/a"));
    // The trailing slash is dropped and /a now exists, so this single level succeeds.
    EXPECT_TRUE(files.createDirectory("/a/b/"));
    EXPECT_TRUE(files.createDirectory("/a"));
    // A file already holds this path, so no folder can be made there.
    EXPECT_FALSE(files.createDirectory("/kiosk/config.xml"));
    EXPECT_TRUE(files.isDirectory("/a/b"));

    // Names sort bytewise: 'L' (76) comes before 'c' (99), so Logs precedes config.xml.
    EXPECT_EQ(files.listDirectory("/kiosk"), (std::vector<std::string>{"Logs", "config.xml"}));
    EXPECT_EQ(files.listDirectory("/"), (std::vector<std::string>{"a", "kiosk"}));

    EXPECT_TRUE(files.removeFile("/kiosk/config.xml"));
    // Removing a file that is already gone still reports success; removing a folder does not.
    EXPECT_TRUE(files.removeFile("/kiosk/config.xml"));
    EXPECT_FALSE(files.removeFile("/kiosk/Logs"));
    EXPECT_FALSE(files.exists("/kiosk/config.xml"));
}

TEST(FakeFileSystemTest, InjectedFailuresHitThePathAndEverythingBelowIt) {
    FakeFileSystem files;
    files.addFile("/logs/boot.log", "old");
    files.addFile("/logs-other/boot.log", "");
    files.addFile("/cfg/config.xml", "kept");

    // Read-only blocks appends, writes, folder creation and removal, but reading still works.
    files.makeReadOnly("/logs");
    EXPECT_FALSE(files.appendToFile("/logs/boot.log", "lost"));
    EXPECT_FALSE(files.writeFileAtomic("/logs/new.log", "lost"));
    EXPECT_FALSE(files.createDirectory("/logs/Logs"));
    EXPECT_FALSE(files.removeFile("/logs/boot.log"));
    EXPECT_EQ(files.readFile("/logs/boot.log"), "old");
    // A sibling whose name merely starts the same is unaffected.
    EXPECT_TRUE(files.appendToFile("/logs-other/boot.log", "fine"));

    // A failure can target a single file, and its old content stays readable.
    files.failWritesUnder("/cfg/config.xml");
    EXPECT_FALSE(files.writeFileAtomic("/cfg/config.xml", "new"));
    EXPECT_EQ(files.readFile("/cfg/config.xml"), "kept");
    files.failReadsUnder("/cfg");
    EXPECT_EQ(files.readFile("/cfg/config.xml"), std::nullopt);

    files.clearFailures();
    EXPECT_TRUE(files.writeFileAtomic("/cfg/config.xml", "new"));

    // The addFile and readFile calls do not appear in the log; failed operations do, with
    // succeeded false.
    const std::vector<FileOperation> expected = {
        {FileOperationKind::Append, "/logs/boot.log", false},
        {FileOperationKind::WriteAtomic, "/logs/new.log", false},
        {FileOperationKind::CreateDirectory, "/logs/Logs", false},
        {FileOperationKind::Remove, "/logs/boot.log", false},
        {FileOperationKind::Append, "/logs-other/boot.log", true},
        {FileOperationKind::WriteAtomic, "/cfg/config.xml", false},
        {FileOperationKind::WriteAtomic, "/cfg/config.xml", true},
    };
    EXPECT_EQ(files.operations(), expected);
}

}  // namespace
}  // namespace paloma
