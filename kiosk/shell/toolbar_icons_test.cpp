/*
 * Checks ToolbarIcons against a fake file system: which files in Icons replace pictures, what a
 * missing folder gives, and the size of the name table.
 */
#include "kiosk/shell/toolbar_icons.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_file_system.h"

namespace paloma {
namespace {

TEST(ToolbarIcons, FilesThatExistReplaceTheirPictures) {
    FakeFileSystem files;
    // config.ico has no entry in the name table, so it must not show up among the pictures.
    for (const char* name : {"back.ico", "down.ico", "logo.bmp", "config.ico"}) {
        files.addFile(std::string("/opt/paloma/Icons/") + name, "picture");
    }

    const IconReplacements icons = ToolbarIcons::resolve(files, "/opt/paloma");

    EXPECT_EQ(icons.pictures, (std::map<int, std::string>{{1, "/opt/paloma/Icons/back.ico"},
                                                          {15, "/opt/paloma/Icons/down.ico"}}));
    EXPECT_EQ(icons.logo, "/opt/paloma/Icons/logo.bmp");
}

TEST(ToolbarIcons, MissingFolderKeepsEveryBuiltInPicture) {
    FakeFileSystem files;
    // The file is in the program folder, not in Icons, so nothing counts.
    files.addFile("/opt/paloma/back.ico", "picture");

    const IconReplacements icons = ToolbarIcons::resolve(files, "/opt/paloma");

    EXPECT_TRUE(icons.pictures.empty());
    EXPECT_FALSE(icons.logo.has_value());
}

TEST(ToolbarIcons, NamesTheFourteenPictureFiles) {
    EXPECT_EQ(ToolbarIcons::fileNames().size(), 14u);
    EXPECT_EQ(ToolbarIcons::fileNames().at(12), "newtab.ico");
    EXPECT_EQ(ToolbarIcons::fileNames().count(13), 0u);
}

}  // namespace
}  // namespace paloma
