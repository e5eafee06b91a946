/*
 * Tests PlatformSettings::Load and the RegistryPath and ProgramFolder helpers against boot files
 * written into a per-process temporary folder. Each test starts with an empty folder and with
 * PALOMA_PROGRAM_DIR and PALOMA_REGISTRY unset. TearDown removes the folder and both variables
 * again, so no file or variable from one test reaches the next. The cases cover the built-in
 * defaults, reading of every key, rejection of bad values, and the order in which the environment,
 * the boot file and the defaults win.
 */
#include "common/settings/platform_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace paloma {
namespace {

namespace fs = std::filesystem;

class PlatformSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running side by side from sharing
        // or deleting each other's files.
        folder_ = fs::temp_directory_path() / ("paloma-settings-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // The test must not depend on the caller's environment.
        ::unsetenv("PALOMA_PROGRAM_DIR");
        ::unsetenv("PALOMA_REGISTRY");
    }
    void TearDown() override {
        fs::remove_all(folder_);
        ::unsetenv("PALOMA_PROGRAM_DIR");
        ::unsetenv("PALOMA_REGISTRY");
    }
    // Overwrites pmboot.ini in the test folder. The stream is a temporary, so the file is closed
    // and flushed before the next Load reads it.
    void WriteBootFile(const std::string& text) { std::ofstream(folder_ / "pmboot.ini") << text; }

    fs::path folder_;
};

TEST_F(PlatformSettingsTest, DefaultsWithoutFileOrSection) {
    // The null entry runs Load with no boot file at all. The second writes a file with no
    // [Platform] section. Both must give the same defaults.
    for (const char* content : {static_cast<const char*>(nullptr), "[Boot]\nconfig=/etc/x\n"}) {
        if (content) WriteBootFile(content);
        PlatformSettings settings = PlatformSettings::Load(folder_);
        EXPECT_EQ(settings.keyString, "5813946027318462");
        EXPECT_EQ(settings.adminUser, "admin");
        EXPECT_EQ(settings.adminPassword, "lumbrok");
        // The default registry file lies in the folder passed to Load, not in a fixed system
        // location.
        EXPECT_EQ(settings.registryFile, folder_ / "registry.db");
        EXPECT_EQ(settings.listenAddress, "127.0.0.1");
        EXPECT_EQ(settings.listenPort, 15100);
        EXPECT_EQ(settings.logoffMarker, "/var/lib/paloma/logoff");
        EXPECT_EQ(settings.supportTool, "/opt/helpory/helpory");
        EXPECT_EQ(settings.saverProgram, "marquee");
        EXPECT_EQ(settings.installPath, "/opt/paloma/paloma");
        EXPECT_EQ(settings.debugPort, 0);
    }
}

TEST_F(PlatformSettingsTest, EveryKeyIsRead) {
    // Both the mixed-case KeyString and the lower-case key names are read, so key names are
    // matched without regard to case.
    WriteBootFile(
        "[Platform]\nKeyString=k\nadminuser=root\nadminpassword=pw\nregistry=/srv/reg.db\n"
        "listenaddress=0.0.0.0\nlistenport=16000\nlogoffmarker=/run/logoff\n"
        "supporttool=/usr/bin/help\nsaverprogram=/usr/bin/saver\ninstallpath=/usr/bin/paloma\n"
        "debugport=9222\n");
    PlatformSettings settings = PlatformSettings::Load(folder_);
    EXPECT_EQ(settings.keyString, "k");
    EXPECT_EQ(settings.adminUser, "root");
    EXPECT_EQ(settings.adminPassword, "pw");
    EXPECT_EQ(settings.registryFile, "/srv/reg.db");
    EXPECT_EQ(settings.listenAddress, "0.0.0.0");
    EXPECT_EQ(settings.listenPort, 16000);
    EXPECT_EQ(settings.logoffMarker, "/run/logoff");
    EXPECT_EQ(settings.supportTool, "/usr/bin/help");
    EXPECT_EQ(settings.saverProgram, "/usr/bin/saver");
    EXPECT_EQ(settings.installPath, "/usr/bin/paloma");
    EXPECT_EQ(settings.debugPort, 9222);
}

TEST_F(PlatformSettingsTest, BadOrEmptyValuesKeepTheDefault) {
    // Each pair is a port text and the listen port expected from it. Zero, 65536 (one past the
    // largest port), a negative number, trailing junk and an empty value all fall back to 15100,
    // while 80 is taken as written.
    const std::pair<const char*, int> ports[] = {{"0", 15100},   {"65536", 15100}, {"-1", 15100},
                                                 {"15x", 15100}, {"", 15100},      {"80", 80}};
    for (const auto& [text, expected] : ports) {
        // The same text is also written as the debug port. The empty keystring must keep the
        // default key string rather than become empty.
        WriteBootFile(std::string("[Platform]\nlistenport=") + text +
                      "\nkeystring=\ndebugport=" + text + "\n");
        PlatformSettings settings = PlatformSettings::Load(folder_);
        EXPECT_EQ(settings.listenPort, expected) << text;
        EXPECT_EQ(settings.keyString, "5813946027318462");
    }
    // debugport=0 gives 0, the same value as its default.
    WriteBootFile("[Platform]\ndebugport=0\n");
    EXPECT_EQ(PlatformSettings::Load(folder_).debugPort, 0);
}

TEST_F(PlatformSettingsTest, RegistryPathPrefersEnvironmentThenSettingThenDefault) {
    // With no boot file and no environment variable, the path falls back to registry.db in the
    // given folder.
    EXPECT_EQ(RegistryPath(folder_), folder_ / "registry.db");
    WriteBootFile("[Platform]\nregistry=data/reg.db\n");
    // A relative registry setting is resolved against the given folder: data/reg.db becomes
    // folder_/data/reg.db.
    EXPECT_EQ(RegistryPath(folder_), folder_ / "data/reg.db");
    ::setenv("PALOMA_REGISTRY", "/tmp/other.db", 1);
    EXPECT_EQ(RegistryPath(folder_), "/tmp/other.db");
    ::setenv("PALOMA_REGISTRY", "", 1);
    EXPECT_EQ(RegistryPath(folder_), folder_ / "data/reg.db");
}

TEST_F(PlatformSettingsTest, ProgramFolderPrefersEnvironmentThenTheExecutable) {
    // Without PALOMA_PROGRAM_DIR, the folder is the one holding the running executable, found
    // through /proc/self/exe.
    EXPECT_EQ(ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path());
    ::setenv("PALOMA_PROGRAM_DIR", folder_.c_str(), 1);
    EXPECT_EQ(ProgramFolder(), folder_);
}

}  // namespace
}  // namespace paloma
