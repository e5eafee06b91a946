/*
 * Checks RegisteredLogFolder::read against a real registry file in a temporary folder for each
 * process. A value written through ModRegistry is read back, and reading a file that does not
 * exist leaves it absent.
 */
#include "logmont/core/registered_log_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/registry/mod_registry.h"
#include "common/registry/registry_store.h"

namespace paloma {
namespace {

namespace fs = std::filesystem;

class RegisteredLogFolderTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("logmont_reg_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(RegisteredLogFolderTest, ReadsThePathTheKioskRegistered) {
    fs::path file = folder / "registry.db";
    {
        auto store = RegistryStore::Open(file);
        ASSERT_TRUE(store) << store.error();
        ModRegistry registry(*store.value());
        // The file exists but holds no value yet, so read gives the unregistered answer while the
        // writer's store is still open.
        EXPECT_EQ(RegisteredLogFolder::read(file), "nopath");
        registry.WriteAppValue("Vantor", "Paloma", "Path", "/var/log/paloma");
    }
    // Read again after the block closed the writer's store: the value is now in the file.
    EXPECT_EQ(RegisteredLogFolder::read(file), "/var/log/paloma");
}

TEST_F(RegisteredLogFolderTest, MissingRegistryIsNotCreated) {
    fs::path file = folder / "none.db";
    EXPECT_EQ(RegisteredLogFolder::read(file), "nopath");
    // Reading did not create the file.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace paloma
