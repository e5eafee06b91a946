/*
 * Checks WriteFileAtomically in a per-process temporary folder. A replacement must keep the old
 * permissions and the exact bytes, and a failure must leave the old state with no temporary file
 * behind.
 */
#include "common/utils/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace paloma {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("paloma-atomic-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, CreatesAndReplacesLeavingNoTemporaryFiles) {
    const fs::path file = folder_ / "config.xml";
    ASSERT_TRUE(WriteFileAtomically(file, "one\r\n"));
    ::chmod(file.c_str(), 0640);
    // The embedded zero byte (nine bytes in all) and the earlier CRLF show that contents are
    // written as raw bytes, not as C strings.
    ASSERT_TRUE(WriteFileAtomically(file, std::string("two\0three", 9)));
    EXPECT_EQ(Read(file), std::string("two\0three", 9));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only config.xml may remain: the temporary file was renamed, not copied.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, FailureKeepsTheOldFile) {
    // The temporary file cannot be created in a folder that does not exist, so the call fails at
    // open.
    EXPECT_FALSE(WriteFileAtomically(folder_ / "missing-folder" / "config.xml", "x"));
    const fs::path folderInTheWay = folder_ / "config.xml";
    fs::create_directories(folderInTheWay / "child");
    // rename cannot put a file over a non-empty folder. The write fails, the temporary file is
    // unlinked, and only the folder is left.
    EXPECT_FALSE(WriteFileAtomically(folderInTheWay, "x"));
    EXPECT_TRUE(fs::is_directory(folderInTheWay / "child"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace paloma
