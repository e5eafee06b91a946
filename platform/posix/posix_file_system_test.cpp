/*
 * Exercises PosixFileSystem in a fresh temporary folder per test that is removed with its contents
 * afterwards: replacing writes that keep the file's mode and leave no temporary file, appends that
 * create a file but not its folder, one-level folder creation, sorted listings, and removal that
 * tolerates a missing file but refuses a folder.
 */
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace paloma {
namespace {

class PosixFileSystemTest : public ::testing::Test {
protected:
    PosixFileSystemTest() {
        char pattern[] = "/tmp/posix-fs-test-XXXXXX";
        // mkdtemp replaces the XXXXXX in the writable pattern with a unique name and creates that
        // folder.
        folder = ::mkdtemp(pattern);
    }
    ~PosixFileSystemTest() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
    PosixFileSystem files;
};

TEST_F(PosixFileSystemTest, AtomicWritesReplaceWholeFilesAndLeaveNothingBehind) {
    ASSERT_TRUE(files.writeFileAtomic(path("config.xml"), "first version"));
    ::chmod(path("config.xml").c_str(), 0600);
    ASSERT_TRUE(files.writeFileAtomic(path("config.xml"), "second"));
    EXPECT_EQ(files.readFile(path("config.xml")), "second");
    // Only the file itself: no temporary file is left, and its mode is kept.
    EXPECT_EQ(files.listDirectory(folder), std::vector<std::string>{"config.xml"});
    struct stat info {};
    ASSERT_EQ(::stat(path("config.xml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A missing parent folder makes the write fail; a folder at the path is refused and stays a
    // folder.
    EXPECT_FALSE(files.writeFileAtomic(path("missing/config.xml"), "x"));
    ASSERT_TRUE(files.createDirectory(path("sub")));
    EXPECT_FALSE(files.writeFileAtomic(path("sub"), "x"));
    EXPECT_TRUE(files.isDirectory(path("sub")));
}

TEST_F(PosixFileSystemTest, AppendsCreateTheFileButNotItsFolder) {
    EXPECT_TRUE(files.appendToFile(path("boot.log"), "one\r\n"));
    EXPECT_TRUE(files.appendToFile(path("boot.log"), "two\r\n"));
    EXPECT_EQ(files.readFile(path("boot.log")), "one\r\ntwo\r\n");
    // The Logs folder is not made on the way, so the append fails and the folder stays absent.
    EXPECT_FALSE(files.appendToFile(path("Logs/web.log"), "x"));
    EXPECT_FALSE(files.exists(path("Logs")));
}

TEST_F(PosixFileSystemTest, FoldersAreMadeOneLevelAtATimeAndListedByName) {
    EXPECT_FALSE(files.createDirectory(path("a/b")));
    EXPECT_TRUE(files.createDirectory(path("a")));
    // Creating a folder that already exists still succeeds.
    EXPECT_TRUE(files.createDirectory(path("a")));
    EXPECT_TRUE(files.createDirectory(path("a/b")));
    ASSERT_TRUE(files.writeFileAtomic(path("z.txt"), ""));
    // A file standing at the path is not a folder, so creation fails.
    EXPECT_FALSE(files.createDirectory(path("z.txt")));
    EXPECT_EQ(files.listDirectory(folder), (std::vector<std::string>{"a", "z.txt"}));
    EXPECT_TRUE(files.listDirectory(path("none")).empty());

    EXPECT_TRUE(files.removeFile(path("z.txt")));
    // Removing the same file twice succeeds both times, while a folder is refused and keeps its
    // contents.
    EXPECT_TRUE(files.removeFile(path("z.txt")));
    EXPECT_FALSE(files.removeFile(path("a")));
    EXPECT_TRUE(files.exists(path("a/b")));
    EXPECT_FALSE(files.exists(path("z.txt")));
    EXPECT_EQ(files.readFile(path("z.txt")), std::nullopt);
    // readFile yields nothing for a missing file and for a folder alike.
    EXPECT_EQ(files.readFile(path("a")), std::nullopt);
}

}  // namespace
}  // namespace paloma
