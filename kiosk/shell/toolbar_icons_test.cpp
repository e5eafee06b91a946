#include "kiosk/shell/toolbar_icons.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_doubles.h"

namespace paloma {
namespace {

TEST(ToolbarIcons, FilesThatExistReplaceTheirPictures) {
    shell_test::FilesPresent files;
    files.folders = {"/opt/paloma/Icons"};
    files.files = {"/opt/paloma/Icons/back.ico", "/opt/paloma/Icons/down.ico",
                   "/opt/paloma/Icons/logo.bmp", "/opt/paloma/Icons/config.ico"};

    const IconReplacements icons = ToolbarIcons::resolve(files, "/opt/paloma");

    EXPECT_EQ(icons.pictures, (std::map<int, std::string>{{1, "/opt/paloma/Icons/back.ico"},
                                                          {15, "/opt/paloma/Icons/down.ico"}}));
    EXPECT_EQ(icons.logo, "/opt/paloma/Icons/logo.bmp");
}

TEST(ToolbarIcons, MissingFolderKeepsEveryBuiltInPicture) {
    shell_test::FilesPresent files;
    files.files = {"/opt/paloma/Icons/back.ico"};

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
