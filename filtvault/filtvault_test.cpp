/*
 * Checks that the library's RFS tests resource addresses against a loaded list and reads a
 * file-type list written by a kiosk RFS.
 */
#include "filtvault/filtvault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace paloma {
namespace {

TEST(Filtvault, ResourceAddressesAreTestedAgainstTheList) {
    RFS rfs = CreateFiltvaultRfs();
    EXPECT_TRUE(rfs.RFSTest("http://res://internal/x"));  // nothing loaded yet
    rfs.SetRFSList({"http://a.com/*"});
    rfs.RFSon(FilterState::On);
    EXPECT_FALSE(rfs.RFSTest("http://res://internal/x"));
    // Host matching ignores case: "A.com" passes the "a.com" pattern.
    EXPECT_TRUE(rfs.RFSTest("http://A.com/x"));
}

TEST(Filtvault, ReadsAndWritesTheKiosksFiles) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("paloma-filtvault-" + std::to_string(::getpid()) + ".rfs");
    RFS kiosk;
    ASSERT_TRUE(kiosk.WriteFileFilter(".exe\r.zip\r", path).ok());
    RFS rfs = CreateFiltvaultRfs();
    ASSERT_TRUE(rfs.CreateFileTypeFilter(path).ok());
    std::filesystem::remove(path);
    EXPECT_EQ(rfs.BadFiles(), (std::vector<std::string>{".exe", ".zip"}));
    // ParseFileType gives false for ".ZIP" because ".zip" is listed; case is ignored here too.
    EXPECT_FALSE(rfs.ParseFileType("http://a.com/x.ZIP", SkipRFS::Yes));
}

}  // namespace
}  // namespace paloma
