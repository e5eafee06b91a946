/*
 * Exercises KioskStartup against a fake platform, a real registry database in a temporary folder
 * and recording doubles for the hooks, shell and hand-off channel. Each double appends a short
 * call name to one shared Recorder, so a test can compare the exact order in which start-up, first
 * show, splash timer and shutdown touch the outside world. The fixture prepares a program folder
 * with a boot pointer file and the default configuration document, and presets the web-address
 * handler so its save and restore can be checked. Tests then edit the configuration or registry,
 * drive StartKiosk, CompleteFirstShow, the fake timers and StopKiosk, and inspect calls, files,
 * message boxes and boot-log lines.
 */
#include "kiosk/startup/kiosk_startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "kiosk/config/default_documents.h"
#include "kiosk/logs/log_messages.h"
#include "platform/fake/fake_platform.h"

namespace paloma {
namespace {

// Records every call of the start-up into one ordered list, so tests read the
// sequence the way the kiosk runs it.
class Recorder {
public:
    // Appends in call order; tests clear calls to look at one phase alone.
    void add(std::string call) { calls.push_back(std::move(call)); }
    std::vector<std::string> calls;
};

class RecordingHooks : public StartupHooks {
public:
    explicit RecordingHooks(Recorder& r) : r_(r) {}
    // The comma operator records the call and then returns true, so the plugin listener always
    // reports success here.
    bool startPluginListener() override { return r_.add("startPluginListener"), true; }
    void startPlugins() override { r_.add("startPlugins"); }
    void stopMediaPlugin() override { r_.add("stopMediaPlugin"); }
    void closePluginSockets() override { r_.add("closePluginSockets"); }
    void clearHistory() override { r_.add("clearHistory"); }
    void restoreSavedCredit(const std::string& level) override {
        r_.add("restoreSavedCredit " + level);
    }
    void lockDesktop(bool lock) override { r_.add(lock ? "lockDesktop" : "unlockDesktop"); }
    void saveSystemSaverSettings() override { r_.add("saveSystemSaver"); }
    void installKioskSaver() override { r_.add("installKioskSaver"); }
    void restoreSystemSaverSettings() override { r_.add("restoreSystemSaver"); }
    void cleanUpMessenger(int type) override { r_.add("cleanUpMessenger " + std::to_string(type)); }
    void startGuardAndIdleTimers() override { r_.add("startGuardAndIdleTimers"); }
    bool loadUrlList(const std::string& path) override {
        // Every list load succeeds once attempted, so a disabled filter in these tests can only
        // come from a missing file.
        return r_.add("loadUrlList " + path), true;
    }
    bool loadFileTypeList(const std::string& path) override {
        return r_.add("loadFileTypeList " + path), true;
    }
    void releaseLists() override { r_.add("releaseLists"); }
    void showCreditTime() override { r_.add("showCreditTime"); }

private:
    Recorder& r_;
};

class RecordingShell : public ShellControl {
public:
    explicit RecordingShell(Recorder& r) : r_(r) {}
    // Keeps the visibility so splashVisible answers from the last call, which decides whether
    // start-up hides the splash again.
    void showSplash(bool visible) override {
        splash = visible;
        r_.add(visible ? "showSplash" : "hideSplash");
    }
    // The splash text is stored but not recorded, so it never shows in call sequences.
    void setSplashText(const std::string& text) override { splashText = text; }
    bool splashVisible() const override { return splash; }
    void setMainWindowEnabled(bool enabled) override {
        r_.add(enabled ? "enableMainWindow" : "disableMainWindow");
    }
    void moveMainWindowToFront() override { r_.add("moveMainWindowToFront"); }
    void unloadOtherWindows() override { r_.add("unloadOtherWindows"); }
    void prepareUrlTestBrowser() override { r_.add("prepareUrlTestBrowser"); }
    void createFirstTab() override { r_.add("createFirstTab"); }
    void layOutMainWindow() override { r_.add("layOutMainWindow"); }
    void navigateCurrentTab(const std::string& url) override { r_.add("navigate " + url); }
    void openInNewTab(const std::string& url) override { r_.add("openInNewTab " + url); }
    void focusFirstTab() override { r_.add("focusFirstTab"); }
    void showControlBanners(bool visible) override {
        r_.add(visible ? "showBanners" : "hideBanners");
    }
    void applyDisclaimerLockAtFirstShow() override { r_.add("disclaimerLock"); }
    void makeAddressBoxKeyboardTarget() override { r_.add("addressBoxKeyboardTarget"); }
    void disablePanelsUntilCredit() override { r_.add("disablePanelsUntilCredit"); }
    void releaseKeyboardTarget() override { r_.add("releaseKeyboardTarget"); }

    bool splash = false;
    std::string splashText;

private:
    Recorder& r_;
};

class FakeHandOff : public HandOffChannel {
public:
    std::optional<std::string> listen(std::function<void(const std::string&)> onText) override {
        receiver = std::move(onText);
        // Always succeeds with a fixed name, which the first-show test expects to find published
        // under T6H.
        return std::string("paloma-handoff-42");
    }
    void close() override { closed = true; }
    // Records each send as "name|text" and answers with answers, which stays false unless a test
    // sets it, meaning nobody listens.
    bool send(const std::string& name, const std::string& text) override {
        sent.push_back(name + "|" + text);
        return answers;
    }

    std::function<void(const std::string&)> receiver;
    std::vector<std::string> sent;
    bool answers = false;
    bool closed = false;
};

class KioskStartupTest : public ::testing::Test {
protected:
    KioskStartupTest() {
        // Both levels are real directories in the fake, so the program folder counts as existing.
        fake.files.addDirectory("/opt");
        fake.files.addDirectory("/opt/paloma");
        fake.files.writeFileAtomic("/opt/paloma/pmboot.ini", "[bootXML]\r\npath=app-path\r\n");
        fake.files.writeFileAtomic("/opt/paloma/config.xml", std::string(DefaultConfigDocument()));
        fake.clock.setLocalNow({2024, 6, 1, 9, 0, 0});
        platformSettings.logoffMarker = "/opt/paloma/logoff";
        // Presets the handler command so tests can see it saved into the context and restored at
        // shutdown.
        registry.WriteSetting("HKCR", "HTTP\\shell\\open\\command", "", ValueKind::Text,
                              RegistryValue::Text("/usr/bin/firefox %1"));
    }
    // Removes the temporary registry folder after each test.
    ~KioskStartupTest() override { std::filesystem::remove_all(registryDir); }

    static std::filesystem::path makeTempDir() {
        // mkdtemp fills in the XXXXXX in place and creates the folder, giving each fixture its own
        // registry database.
        char pattern[] = "/tmp/startup-test-XXXXXX";
        return ::mkdtemp(pattern);
    }

    void setConfig(const std::string& from, const std::string& to) {
        // `from` must occur in the document; otherwise the replace call throws std::out_of_range.
        // Only the first occurrence is changed.
        std::string text = *fake.files.readFile("/opt/paloma/config.xml");
        text.replace(text.find(from), from.size(), to);
        fake.files.writeFileAtomic("/opt/paloma/config.xml", text);
    }

    std::vector<std::string> bootLines() {
        // A missing boot log reads as empty text, so the tests that expect no log file still get a
        // list back.
        return LogMessages(fake.files.readFile("/opt/paloma/boot.log").value_or(""));
    }

    // Calls recorded from the first one equal to `from` on.
    std::vector<std::string> callsFrom(const std::string& from) {
        // When `from` was never recorded the result is empty, and comparisons against a non-empty
        // list fail.
        auto it = std::find(recorder.calls.begin(), recorder.calls.end(), from);
        return {it, recorder.calls.end()};
    }

    // Members are built in declaration order. The temporary folder exists before the registry
    // opens in it, the fakes and recorder exist before the doubles that hold references to them,
    // and startup comes last because it takes all of them.
    std::filesystem::path registryDir = makeTempDir();
    FakePlatform fake;
    Platform platform = fake.platform();
    Recorder recorder;
    RecordingHooks hooks{recorder};
    RecordingShell shell{recorder};
    FakeHandOff handOff;
    KioskContext context;
    PlatformSettings platformSettings;
    KioskLogs logs{fake.files, fake.clock, "/opt/paloma"};
    ModRegistry registry{registryDir / "registry.db"};
    UtilityLibrary utilities;
    ConfigurationStore configuration{fake.files,      logs, registry, utilities, fake.messageBoxes,
                                     platformSettings};
    KioskStartup startup{StartupDependencies{
        context, platform, logs, registry, configuration, platformSettings, hooks, shell, handOff,
        [](EmbeddedImage image) {
            // Fixed bytes per picture let tests tell which file was written.
            return std::string(image == EmbeddedImage::News ? "NEWS" : "HELP");
        },
        "/opt/paloma", "paloma"}};
};

TEST_F(KioskStartupTest, KioskModeComesUpInOrder) {
    // A pre-existing log-off marker shows that SplashLoad removes it.
    fake.files.writeFileAtomic("/opt/paloma/logoff", "");
    ASSERT_EQ(startup.StartKiosk(""), KioskStartup::StartOutcome::Running);
    // Only splash and plugin calls are recorded before the first show, because SplashUnload waits
    // for the timer.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"showSplash", "disableMainWindow", "clearHistory",
                                        "startPluginListener", "startPlugins"}));
    EXPECT_FALSE(fake.files.exists("/opt/paloma/logoff"));
    // The handler now names the program file, and the earlier command sits in the context for
    // restoring.
    EXPECT_EQ(registry.ReadText("HKCR", "HTTP\\shell\\open\\command", "", ""),
              "/opt/paloma/paloma \"%1\"");
    EXPECT_EQ(context.savedHttpCommand, "/usr/bin/firefox %1");
    EXPECT_EQ(context.allowedWindowClasses.front(), "wndclass_desked_gsk");
    EXPECT_EQ(context.allowedWindowClasses.back(), "Progman");
    EXPECT_EQ(*fake.files.readFile("/opt/paloma/news.jpg"), "NEWS");
    EXPECT_EQ(*fake.files.readFile("/opt/paloma/helpory.jpg"), "HELP");

    startup.CompleteFirstShow();
    // Kiosk mode saves and replaces the saver, opens the default home page and locks the desktop.
    // It records no banner call, because banners belong to control mode.
    EXPECT_EQ(callsFrom("prepareUrlTestBrowser"),
              (std::vector<std::string>{
                  "prepareUrlTestBrowser", "createFirstTab", "saveSystemSaver", "layOutMainWindow",
                  "installKioskSaver", "navigate https://www.wikipedia.org/", "lockDesktop",
                  "addressBoxKeyboardTarget", "startGuardAndIdleTimers", "disclaimerLock"}));
    EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "T6H", ""), "paloma-handoff-42");
    EXPECT_TRUE(context.firstShowDone);

    // Later resizes do nothing.
    const std::size_t count = recorder.calls.size();
    // A second first show records nothing, because firstShowDone is already set.
    startup.CompleteFirstShow();
    EXPECT_EQ(recorder.calls.size(), count);

    // The splash goes after three seconds.
    fake.timers.advance(std::chrono::milliseconds(2999));
    EXPECT_TRUE(shell.splash);
    fake.timers.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(callsFrom("hideSplash"),
              (std::vector<std::string>{"hideSplash", "enableMainWindow", "moveMainWindowToFront",
                                        "focusFirstTab"}));
    // The boot log holds only start-up lines; no exit line appears because StopKiosk was not
    // called.
    EXPECT_EQ(bootLines(),
              (std::vector<std::string>{">>Started in mode 0", "OK: Initialised",
                                        "Loading config XML from /opt/paloma",
                                        "OK: config XML loaded", "OK: config XML read complete"}));
}

TEST_F(KioskStartupTest, ControlModeShowsTheSettingsPageAndLocksNothing) {
    // "-c" selects control mode, and the boot log reports it as mode 1.
    startup.StartKiosk("-c");
    startup.CompleteFirstShow();
    EXPECT_EQ(context.appMode, AppMode::Control);
    EXPECT_EQ(bootLines().front(), ">>Started in mode 1");
    const auto calls = callsFrom("prepareUrlTestBrowser");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "navigate about:config"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showBanners"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "lockDesktop"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "startGuardAndIdleTimers"), calls.end());
}

TEST_F(KioskStartupTest, DebugValueZeroHidesTheBanners) {
    // A stored Debug of "0" parses as false and overrides the default of "1".
    registry.WriteAppValue("Vantor", "Paloma", "Debug", "0");
    startup.StartKiosk("-c");
    startup.CompleteFirstShow();
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "hideBanners"),
              recorder.calls.end());
}

TEST_F(KioskStartupTest, StartPageRules) {
    struct Row {
        const char* commandLine;
        bool credit;
        const char* page;
    };
    // The rows cover an empty line and "-s" falling back to the default page, a quoted address
    // with its quotes stripped, and UCC with CHP winning over a command-line address.
    const Row rows[] = {
        {"", false, "navigate https://www.wikipedia.org/"},
        {"\"http://local.test/a\"", false, "navigate http://local.test/a"},
        {"-s", false, "navigate https://www.wikipedia.org/"},
        {"http://local.test/a", true, "navigate https://credit.test/"},
    };
    for (const Row& row : rows) {
        recorder.calls.clear();
        // Each row resets the context and the configuration document and builds a fresh
        // KioskStartup that shares the fixture's fakes. Its empty image function means no pictures
        // are written.
        context = KioskContext{};
        fake.files.writeFileAtomic("/opt/paloma/config.xml", std::string(DefaultConfigDocument()));
        if (row.credit) {
            // Turns credit controls on and points CHP at a separate page, so the expected
            // navigation can only come from CHP.
            setConfig("<UCC>False", "<UCC>True");
            setConfig("<CHP>https://www.wikipedia.org/", "<CHP>https://credit.test/");
        }
        KioskStartup fresh{StartupDependencies{context,
                                               platform,
                                               logs,
                                               registry,
                                               configuration,
                                               platformSettings,
                                               hooks,
                                               shell,
                                               handOff,
                                               {},
                                               "/opt/paloma",
                                               "paloma"}};
        fresh.StartKiosk(row.commandLine);
        fresh.CompleteFirstShow();
        EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), row.page),
                  recorder.calls.end())
            << row.commandLine;
    }
}

TEST_F(KioskStartupTest, CreditControlsRestoreSavedCreditAndWaitForIt) {
    setConfig("<UCC>False", "<UCC>True");
    // A saved credit level of "594" should come back through restoreSavedCredit once the splash
    // timer fires.
    registry.WriteAppValue("Vantor", "Paloma", "CRlvl", "594");
    startup.StartKiosk("");
    startup.CompleteFirstShow();
    // Advancing the full 3000 ms runs SplashUnload, which is where the saved credit is restored.
    fake.timers.advance(std::chrono::milliseconds(3000));
    const auto calls = callsFrom("prepareUrlTestBrowser");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showCreditTime"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "disablePanelsUntilCredit"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "restoreSavedCredit 594"), calls.end());
}

TEST_F(KioskStartupTest, AMissingListSwitchesItsFilterOffForThisRun) {
    // Both filters are switched on, but only the file-type list exists on disk.
    setConfig("<RFSURL>False", "<RFSURL>True");
    setConfig("<RFSFILE>False", "<RFSFILE>True");
    fake.files.writeFileAtomic("/opt/paloma/Files.rfs", "list");
    startup.StartKiosk("");
    startup.CompleteFirstShow();
    // Only the URL filter is turned off, and only in memory, while the file-type list loads
    // normally.
    EXPECT_FALSE(context.config.settings.RFSURL);
    EXPECT_TRUE(context.config.settings.RFSFILE);
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(),
                        "loadFileTypeList /opt/paloma/Files.rfs"),
              recorder.calls.end());
    const auto& boxes = fake.messageBoxes.calls();
    // Exactly one warning appears, for the missing URL list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "RFS File Not Found");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes[0].text,
              "RFS File: \n/opt/paloma/URLs.rfs\ncannot be found.\n\nPaloma will not have URL "
              "Filtering enabled.");
    EXPECT_EQ(bootLines().back(), "?? RFS URL file [/opt/paloma/URLs.rfs] not found");
    // The file keeps the filter on.
    EXPECT_NE(fake.files.readFile("/opt/paloma/config.xml")->find("<RFSURL>True"),
              std::string::npos);
}

TEST_F(KioskStartupTest, ShutdownRunsEveryStepOnceAndRestoresTheHandler) {
    // Control mode makes the shutdown skip nothing that first show set up, and SettingsPanelQuit
    // should appear in the exit line as 3.
    startup.StartKiosk("-c");
    startup.CompleteFirstShow();
    context.exitReason = ExitReason::SettingsPanelQuit;
    recorder.calls.clear();
    startup.StopKiosk();
    // cleanUpMessenger receives 0 from the default configuration's IMT. The exit line and registry
    // writes are checked separately because they are not recorded calls.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"stopMediaPlugin", "unloadOtherWindows",
                                                        "unlockDesktop", "restoreSystemSaver",
                                                        "closePluginSockets", "cleanUpMessenger 0",
                                                        "releaseLists", "releaseKeyboardTarget"}));
    EXPECT_EQ(bootLines().back(), "<< Application closed OK 3");
    EXPECT_EQ(registry.ReadText("HKCR", "HTTP\\shell\\open\\command", "", ""),
              "/usr/bin/firefox %1");
    // T6H is gone, so reading it falls back to the given default.
    EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "T6H", "gone"), "gone");
    EXPECT_TRUE(handOff.closed);

    // A second StopKiosk must not add another exit line.
    startup.StopKiosk();
    const std::vector<std::string> lines = bootLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<< Application closed OK 3"), 1);
}

TEST_F(KioskStartupTest, ASecondStartWithAnAddressHandsItOver) {
    registry.WriteAppValue("Vantor", "Paloma", "T6H", "paloma-handoff-7");
    handOff.answers = true;
    // With a published name and an answering channel, the quoted address is sent unquoted and
    // start-up ends at once.
    EXPECT_EQ(startup.StartKiosk("\"http://local.test/x\""), KioskStartup::StartOutcome::HandedOff);
    EXPECT_EQ(handOff.sent, (std::vector<std::string>{"paloma-handoff-7|http://local.test/x"}));
    // Nothing was recorded and no boot log exists, so the second process never touched the shell
    // or logs.
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(fake.files.exists("/opt/paloma/boot.log"));
}

TEST_F(KioskStartupTest, HandOffFallsBackToAFullStartWhenNobodyAnswers) {
    registry.WriteAppValue("Vantor", "Paloma", "T6H", "paloma-handoff-stale");
    // The stale name gets no answer, so start-up continues and keeps the address for the first
    // tab.
    EXPECT_EQ(startup.StartKiosk("http://local.test/x"), KioskStartup::StartOutcome::Running);
    EXPECT_EQ(context.startUrl, "http://local.test/x");
    // "-c" and an empty command line never hand off.
    handOff.sent.clear();
    // After the reset, "-c" leaves startUrl empty, so no send is attempted.
    context = KioskContext{};
    startup.StartKiosk("-c");
    EXPECT_TRUE(handOff.sent.empty());
}

TEST_F(KioskStartupTest, TheRunningKioskOpensHandedAddressesInANewTab) {
    startup.StartKiosk("");
    startup.CompleteFirstShow();
    ASSERT_TRUE(handOff.receiver);
    // Simulates another process sending a quoted address through the listener installed by
    // CompleteFirstShow.
    handOff.receiver("\"http://local.test/y\"");
    EXPECT_EQ(recorder.calls.back(), "openInNewTab http://local.test/y");
}

TEST_F(KioskStartupTest, AFolderFailureStopsWithItsMessageAndNoLogLine) {
    // Points the boot file at a folder under a top level the fake file system does not have, so
    // start-up must stop.
    fake.files.writeFileAtomic("/opt/paloma/pmboot.ini", "[bootXML]\r\npath=/media/cfg\r\n");
    EXPECT_EQ(startup.StartKiosk(""), KioskStartup::StartOutcome::FolderFailure);
    const auto& boxes = fake.messageBoxes.calls();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Paloma 2 Launch Stopped");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    // The failure path unlocks the desktop and hides the splash before the error box.
    EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "unlockDesktop"),
              recorder.calls.end());
    EXPECT_FALSE(shell.splash);
    EXPECT_FALSE(fake.files.exists("/opt/paloma/boot.log"));
}

TEST_F(KioskStartupTest, ExistingPicturesAreNotOverwritten) {
    // A picture already present keeps its bytes.
    fake.files.writeFileAtomic("/opt/paloma/news.jpg", "MINE");
    startup.StartKiosk("");
    EXPECT_EQ(*fake.files.readFile("/opt/paloma/news.jpg"), "MINE");
}

}  // namespace
}  // namespace paloma

namespace paloma {
namespace {

TEST_F(KioskStartupTest, AnUnwritableProgramFolderStillStartsWithTheDefaults) {
    // No boot file and no configuration document, and every write under the program folder fails.
    fake.files.removeFile("/opt/paloma/pmboot.ini");
    fake.files.removeFile("/opt/paloma/config.xml");
    fake.files.failWritesUnder("/opt/paloma");
    EXPECT_EQ(startup.StartKiosk(""), KioskStartup::StartOutcome::Running);
    // Start-up still runs on default settings, with the configuration folder falling back to the
    // program folder.
    EXPECT_TRUE(context.config.defaultsLoaded);
    EXPECT_EQ(context.folders.configFolder, "/opt/paloma");
    // The user is told about the defaults; nothing claims they were written.
    ASSERT_EQ(fake.messageBoxes.calls().size(), 1u);
    EXPECT_EQ(fake.messageBoxes.calls()[0].title, "Paloma");
    EXPECT_FALSE(fake.files.exists("/opt/paloma/config.xml"));
    // First show and shutdown still complete on these defaults.
    startup.CompleteFirstShow();
    EXPECT_TRUE(context.firstShowDone);
    startup.StopKiosk();
}

}  // namespace
}  // namespace paloma
