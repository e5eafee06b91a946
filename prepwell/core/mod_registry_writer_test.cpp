/*
 * Writes two numbers through ModRegistryWriter into a real registry store in a temporary folder.
 * It then reads them back two ways: straight from the store, and through the registry module.
 */
#include "prepwell/core/mod_registry_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/registry/registry_store.h"

namespace paloma {
namespace {

namespace fs = std::filesystem;

// The browser-security values land as numbers under their Windows-style keys,
// where the kiosk and the operator tools read them.
TEST(ModRegistryWriter, WritesNumbersThatReadBack) {
    fs::path folder = fs::temp_directory_path() / ("prepwell_reg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        // The store and registry live in this inner scope, so they are destroyed before the folder
        // is removed.
        auto store = RegistryStore::Open(folder / "registry.db");
        ASSERT_TRUE(store) << store.error();
        ModRegistry registry(*store.value());
        ModRegistryWriter writer(registry);
        const char* key =
            "SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
            "FEATURE_NO_WARN_ON_HTTPS_TO_HTTP_REDIRECT_KB883740";
        writer.writeNumber("HKLM", key, "iexplore.exe", 1);
        writer.writeNumber("HKCU", "SOFTWARE\\Microsoft", "WarnOnHTTPSToHTTPRedirect", 0);

        auto value = store.value()->Get(RegistryRoot::LocalMachine, key, "iexplore.exe");
        ASSERT_TRUE(value && value.value());
        EXPECT_EQ(*value.value(), RegistryValue::Number(1));
        // The default 7 differs from the written 0, so a missing value would fail this check.
        EXPECT_EQ(
            registry.ReadNumber("HKCU", "SOFTWARE\\Microsoft", "WarnOnHTTPSToHTTPRedirect", 7), 0);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace paloma
