/*
 * Drives ConfigurationStore against a fake file system, fake message boxes and a registry database
 * in a fresh temporary folder. Documents are made from the built-in config text by replacing or
 * deleting one element with regular expressions. Each test then loads and checks the resulting
 * settings, the boot log lines and the message boxes shown. The error rows pin the read position
 * at which each kind of bad input stops the read, and the save tests load their own output back.
 */
#include "kiosk/config/configuration_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <stdlib.h>

#include "kiosk/config/default_documents.h"
#include "kiosk/config/registry_names.h"
#include "kiosk/logs/log_messages.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_message_boxes.h"

namespace paloma {
namespace {

// Replaces the text of every element named key; the pattern only matches elements with no markup
// inside.
std::string configWith(const std::string& key, const std::string& value) {
    std::string text(DefaultConfigDocument());
    const std::regex element("<" + key + ">[^<]*</" + key + ">");
    return std::regex_replace(text, element, "<" + key + ">" + value + "</" + key + ">");
}

// Relies on the built-in document's layout of one tab before each element and CRLF after it;
// otherwise nothing is removed.
std::string configWithout(const std::string& key) {
    return std::regex_replace(std::string(DefaultConfigDocument()),
                              std::regex("\t<" + key + ">[^<]*</" + key + ">\r\n"), "");
}

class ConfigurationStoreTest : public ::testing::Test {
protected:
    ConfigurationStoreTest() {
        files.addDirectory("/prog");
        files.addDirectory("/cfg");
        files.addDirectory("/logs");
        // A fixed local time for the log writer.
        clock.setLocalNow({2024, 3, 1, 8, 0, 0});
        store.setFolders("/prog", "/cfg");
    }
    // The registry database lives in the temporary folder, which is removed with everything in it.
    ~ConfigurationStoreTest() override { std::filesystem::remove_all(registryDir); }

    std::vector<std::string> bootLines() {
        return LogMessages(files.readFile("/logs/boot.log").value_or(""));
    }

    static std::filesystem::path makeTempDir() {
        char pattern[] = "/tmp/config-test-XXXXXX";
        // mkdtemp fills in the X characters in place and returns the buffer, which becomes the
        // path before the buffer goes out of scope.
        return ::mkdtemp(pattern);
    }

    // Declared before registry, which is built from it, because members initialise in declaration
    // order.
    std::filesystem::path registryDir = makeTempDir();
    FakeFileSystem files;
    FakeClock clock;
    FakeMessageBoxes messageBoxes;
    KioskLogs logs{files, clock, "/logs"};
    ModRegistry registry{registryDir / "registry.db"};
    UtilityLibrary utilities;
    PlatformSettings platform;
    // Declared last so that every reference the store holds is already constructed.
    ConfigurationStore store{files, logs, registry, utilities, messageBoxes, platform};
};

TEST_F(ConfigurationStoreTest, ACompleteFileLoadsWithoutErrorLines) {
    files.writeFileAtomic("/cfg/config.xml", configWith("KID", "Library 3"));
    const LoadedConfiguration loaded = store.LoadConfiguration();
    EXPECT_FALSE(loaded.defaultsLoaded);
    EXPECT_EQ(loaded.settings.KID, "Library 3");
    EXPECT_EQ(bootLines(),
              (std::vector<std::string>{"OK: config XML loaded", "OK: config XML read complete"}));
    EXPECT_TRUE(messageBoxes.calls().empty());
}

TEST_F(ConfigurationStoreTest, BadValuesFallBackToDefaultsAtTheirReadPosition) {
    struct Row {
        std::string document;
        std::vector<std::string> lines;
    };
    // TPP fails after 18 keys have converted and the missing KID after 32, so KID is read last. An
    // empty SNB fails first, a leading XML declaration still stops at 0, and an unclosed document
    // takes the missing-file branch.
    const Row rows[] = {
        {configWith("TPP", "ten"),
         {"OK: config XML loaded", "!! XML Error at position 18", "!! created default XML"}},
        {configWithout("KID"),
         {"OK: config XML loaded", "!! XML Error at position 32", "!! created default XML"}},
        {configWith("SNB", ""),
         {"OK: config XML loaded", "!! XML Error at position 0", "!! created default XML"}},
        {"<?xml version=\"1.0\"?>\r\n" + std::string(DefaultConfigDocument()),
         {"OK: config XML loaded", "!! XML Error at position 0", "!! created default XML"}},
        {"<Config><SNB>True</SNB>",
         {"!! config XML [/cfg/config.xml] missing", "!! XML Error at position 0",
          "!! created default XML"}},
    };
    for (const Row& row : rows) {
        // Each row starts with a fresh boot log and no recorded message boxes.
        files.removeFile("/logs/boot.log");
        files.writeFileAtomic("/cfg/config.xml", row.document);
        messageBoxes.clear();
        const LoadedConfiguration loaded = store.LoadConfiguration();
        EXPECT_TRUE(loaded.defaultsLoaded);
        EXPECT_EQ(bootLines(), row.lines);
        ASSERT_EQ(messageBoxes.calls().size(), 1u);
        EXPECT_EQ(messageBoxes.calls()[0].title, "Paloma");
        EXPECT_EQ(messageBoxes.calls()[0].text,
                  "Unable to load current settings.\n\nLoading default settings.");
        EXPECT_EQ(messageBoxes.calls()[0].icon, MessageIcon::Information);
        // The defaults replace the bad file in the configuration folder.
        const auto written = files.readFile("/cfg/config.xml");
        ASSERT_TRUE(written);
        EXPECT_NE(written->find("<TPP>10</TPP>"), std::string::npos);
        // The defaults are written without a declaration, starting with the Config element.
        EXPECT_EQ(written->rfind("<Config", 0), 0u);
        // Nothing goes to the program folder.
        EXPECT_FALSE(files.exists("/prog/config.xml"));
    }
}

TEST_F(ConfigurationStoreTest, AMissingFileIsReplacedByTheDefaultsAndTheSplashGoesFirst) {
    bool splashGone = false;
    // The message box checks that the callback has already run.
    messageBoxes.onShow([&] { EXPECT_TRUE(splashGone); });
    const LoadedConfiguration loaded = store.LoadConfiguration([&] { splashGone = true; });
    EXPECT_TRUE(loaded.defaultsLoaded);
    EXPECT_EQ(bootLines(),
              (std::vector<std::string>{"!! config XML [/cfg/config.xml] missing",
                                        "!! XML Error at position 0", "!! created default XML"}));
    // The written defaults load cleanly next time.
    files.removeFile("/logs/boot.log");
    // The defaults written on the first load are read back without errors.
    EXPECT_FALSE(store.LoadConfiguration().defaultsLoaded);
}

TEST_F(ConfigurationStoreTest, ListPathsResolveOnlyTheDefaultNamesToTheProgramFolder) {
    // Only FILEPATH changes; URLPATH keeps its default name and so moves to the program folder.
    files.writeFileAtomic("/cfg/config.xml", configWith("FILEPATH", "lists/Files.rfs"));
    const LoadedConfiguration loaded = store.LoadConfiguration();
    EXPECT_EQ(loaded.settings.URLPATH, "/prog/URLs.rfs");
    EXPECT_EQ(loaded.settings.FILEPATH, "lists/Files.rfs");
}

TEST_F(ConfigurationStoreTest, MessengerStaysOnOnlyWhenItsProgramExists) {
    std::string document = configWith("IIM", "True");
    // IMP points at a program, and the first load runs before that file exists.
    files.writeFileAtomic("/cfg/config.xml", std::regex_replace(document, std::regex("<IMP>none"),
                                                                "<IMP>/usr/bin/chat"));
    EXPECT_FALSE(store.LoadConfiguration().settings.IIM);
    files.addDirectory("/usr");
    files.addDirectory("/usr/bin");
    files.writeFileAtomic("/usr/bin/chat", "");
    EXPECT_TRUE(store.LoadConfiguration().settings.IIM);
}

TEST_F(ConfigurationStoreTest, CaptionsComeFromLangIniOnlyWhenItExists) {
    files.writeFileAtomic("/cfg/config.xml", std::string(DefaultConfigDocument()));
    EXPECT_FALSE(store.LoadConfiguration().captions.fromFile());

    // back is empty, home is set, forward is absent and logoff is 300 characters long.
    files.writeFileAtomic("/cfg/lang.ini", "[Lang]\r\nback=\r\nhome=Start\r\nlogoff=" +
                                               std::string(300, 'x') + "\r\n");
    const ButtonCaptions captions = store.LoadConfiguration().captions;
    EXPECT_TRUE(captions.fromFile());
    EXPECT_EQ(captions.caption(1), "");  // present but empty: the toolbar keeps its own
    EXPECT_EQ(captions.caption(3), "Start");
    EXPECT_EQ(captions.caption(2), "Forward");
    EXPECT_EQ(captions.caption(21).size(), 254u);
}

TEST_F(ConfigurationStoreTest, AdministratorCredentials) {
    files.writeFileAtomic("/cfg/config.xml", std::string(DefaultConfigDocument()));
    // With nothing in the registry, the platform's default user and password apply.
    AdminCredentials admin = store.LoadConfiguration().admin;
    EXPECT_EQ(admin.user, "admin");
    EXPECT_EQ(admin.password, "lumbrok");
    EXPECT_TRUE(admin.readable);

    // Values are stored encrypted with the platform key, as the store expects.
    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "KA",
                           *utilities.Encrypt("operator", platform.keyString));
    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "KB",
                           *utilities.Encrypt("s3cret", platform.keyString));
    admin = store.LoadConfiguration().admin;
    EXPECT_EQ(admin.user, "operator");
    EXPECT_EQ(admin.password, "s3cret");

    // A tampered value never falls back to the well-known default password.
    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "KB", "AAAAtampered");
    admin = store.LoadConfiguration().admin;
    EXPECT_FALSE(admin.readable);
    EXPECT_NE(admin.password, "lumbrok");

    // Also read on a start whose config.xml is missing.
    files.removeFile("/cfg/config.xml");
    // Only KB is removed, so the user still decrypts while the password returns to the platform
    // default.
    registry.DeleteSetting("HKLM", ModRegistry::AppKey(kRegistryCompany, kRegistryApplication),
                           "KB");
    admin = store.LoadConfiguration().admin;
    EXPECT_EQ(admin.user, "operator");
    EXPECT_EQ(admin.password, "lumbrok");
}

TEST_F(ConfigurationStoreTest, MailSwitchesGoOffWithoutAStoredServer) {
    std::string document = configWith("MFA", "True");
    // MFL is written as -1, which the field conversion reads as on.
    document = std::regex_replace(document, std::regex("<MFL>False"), "<MFL>-1");
    files.writeFileAtomic("/cfg/config.xml", document);
    // No K1 is stored, so it reads as "none" and both switches go off without loading defaults.
    LoadedConfiguration loaded = store.LoadConfiguration();
    EXPECT_FALSE(loaded.settings.MFA);
    EXPECT_FALSE(loaded.settings.MFL);
    EXPECT_FALSE(loaded.defaultsLoaded);

    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "K1",
                           *utilities.Encrypt("smtp.example.org", platform.keyString));
    // K4 "1" sets useAuth, and the server decrypts back to its plain name.
    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "K4", "1");
    loaded = store.LoadConfiguration();
    EXPECT_TRUE(loaded.settings.MFA);
    EXPECT_TRUE(loaded.settings.MFL);
    EXPECT_EQ(loaded.mail.server, "smtp.example.org");
    EXPECT_EQ(loaded.mail.useAuth, 1);

    // A value that does not convert is a read error after the last key.
    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "K4", "yes");
    files.removeFile("/logs/boot.log");
    loaded = store.LoadConfiguration();
    EXPECT_TRUE(loaded.defaultsLoaded);
    EXPECT_EQ(bootLines()[1], "!! XML Error at position 33");
}

TEST_F(ConfigurationStoreTest, CreditRateFollowsTppWhileCreditControlsAreOn) {
    // TPP 15 with credit controls on gives 15 x 0.6 = 9 seconds per unit, and hides the logo.
    files.writeFileAtomic("/cfg/config.xml", std::regex_replace(configWith("UCC", "True"),
                                                                std::regex("<TPP>10"), "<TPP>15"));
    const LoadedConfiguration loaded = store.LoadConfiguration();
    EXPECT_DOUBLE_EQ(loaded.secondsPerUnit, 9.0);
    EXPECT_TRUE(loaded.hideLogo);
}

TEST_F(ConfigurationStoreTest, SavedSettingsLoadBackInTheBuiltInElementOrder) {
    KioskSettings settings;
    settings.TBP = "Bottom";
    settings.ABSE = -3;
    // Characters special to XML must survive the save and load.
    settings.DISC = "Terms & <Conditions>";
    settings.LOBV = true;
    settings.URLPATH = "/lists/u.rfs";
    ASSERT_TRUE(store.SaveConfiguration(settings));
    const std::string written = *files.readFile("/cfg/config.xml");
    // The element order follows the built-in document.
    EXPECT_LT(written.find("<ScBV>"), written.find("<LOBV>"));
    EXPECT_LT(written.find("<LOBV>"), written.find("<RFSURL>"));
    EXPECT_NE(written.find("<LOBV>True</LOBV>"), std::string::npos);

    const LoadedConfiguration loaded = store.LoadConfiguration();
    EXPECT_FALSE(loaded.defaultsLoaded);
    EXPECT_EQ(loaded.settings.TBP, "Bottom");
    EXPECT_EQ(loaded.settings.ABSE, -3);
    EXPECT_EQ(loaded.settings.DISC, "Terms & <Conditions>");
    EXPECT_EQ(loaded.settings.URLPATH, "/lists/u.rfs");
}

TEST_F(ConfigurationStoreTest, ScreenSaverFileFallsBackPerElement) {
    files.writeFileAtomic("/cfg/config.xml", std::string(DefaultConfigDocument()));
    // With no screensaver.xml, the built-in text applies.
    EXPECT_EQ(store.LoadConfiguration().screenSaver.text, "Paloma. Click to Start...");

    ScreenSaverSettings saver;
    saver.text = "Touch me";
    saver.timeout = 300;
    saver.show = 0;
    ASSERT_TRUE(store.SaveScreenSaverSettings(saver));
    ScreenSaverSettings loaded = store.LoadConfiguration().screenSaver;
    EXPECT_EQ(loaded.text, "Touch me");
    EXPECT_EQ(loaded.timeout, 300);
    EXPECT_EQ(loaded.show, 0);

    // A partial file: text is taken, timeout does not convert and keeps 60, and font comes from
    // the built-in document.
    files.writeFileAtomic("/cfg/screensaver.xml",
                          "<ScreenSaver><text>Hi</text><timeout>soon</timeout></ScreenSaver>");
    loaded = store.LoadConfiguration().screenSaver;
    EXPECT_EQ(loaded.text, "Hi");
    EXPECT_EQ(loaded.timeout, 60);
    EXPECT_EQ(loaded.font, "Verdana");
}

}  // namespace
}  // namespace paloma
