/*
 * Drives WelcomePresenter with fakes for its four services and checks both its visible state and
 * the calls it makes. The fakes record each registry write, firewall rule, program start and
 * message box as text. They also let a test pick the firewall outcome, which wizard path exists
 * and whether starting works. Tests cover version judging, the panels shown for each engine state,
 * the one-time apply and skip, firewall handling for loopback and outside addresses, wizard launch
 * failures and the configured port in the texts.
 */
#include "prepwell/core/welcome_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paloma {
namespace {

struct FakeRegistry : RegistryWriter {
    void writeNumber(std::string_view root, std::string_view key, std::string_view name,
                     std::int32_t value) override {
        // Each write is flattened to "root\key name=value", so a whole sequence compares as
        // strings.
        writes.push_back(std::string(root) + "\\" + std::string(key) + " " + std::string(name) +
                         "=" + std::to_string(value));
    }
    std::vector<std::string> writes;
};

struct FakeFirewall : Firewall {
    Outcome openPort(const FirewallRule& rule) override {
        // Each rule is recorded as "address:port name", and every call returns the configured
        // outcome.
        opened.push_back(rule.address + ":" + std::to_string(rule.port) + " " + rule.name);
        return outcome;
    }
    Outcome outcome = Outcome::Requested;
    std::vector<std::string> opened;
};

struct FakeLauncher : ProgramLauncher {
    // Only the exact path in `present` exists; while `present` is empty, no wizard path matches.
    bool exists(const std::string& path) const override { return path == present; }
    bool start(const std::string& path) override {
        started.push_back(path);
        return startWorks;
    }
    std::string present;
    bool startWorks = true;
    std::vector<std::string> started;
};

struct FakeMessageBoxes : MessageBoxes {
    MessageResult show(MessageIcon icon, const std::string& title, const std::string& text,
                       MessageButtons) override {
        shown.push_back({icon, title, text});
        // Records the message and answers Ok; onLaunchWizard does not use the reply.
        return MessageResult::Ok;
    }
    struct Shown {
        MessageIcon icon;
        std::string title;
        std::string text;
    };
    std::vector<Shown> shown;
};

class WelcomeTest : public testing::Test {
protected:
    // The defaults give a current engine listening on loopback, so each test opts into an outside
    // address or an old engine. The port stays at the Settings default of 15100.
    WelcomePresenter make(std::string address = "127.0.0.1",
                          std::optional<std::string> version = "6.4.2") {
        WelcomePresenter::Settings settings;
        settings.engineVersion = std::move(version);
        settings.programFolder = "/opt/paloma";
        settings.listenAddress = std::move(address);
        return WelcomePresenter({registry, firewall, launcher, boxes}, settings);
    }

    FakeRegistry registry;
    FakeFirewall firewall;
    FakeLauncher launcher;
    FakeMessageBoxes boxes;
};

TEST(WelcomeEngine, VersionsAreJudgedByMajorAndMinor) {
    using State = WelcomePresenter::EngineState;
    // Trace of "6.1.9": major 6 matches the minimum, minor 1 < 2, so TooOld. "10" passes on its
    // major alone, while "6" lacks a minor. "", "-1" and "v6.4" fail on the major.
    const std::vector<std::pair<std::optional<std::string>, State>> rows{
        {"6.4.2", State::Current}, {"6.2", State::Current},   {"6.2.0", State::Current},
        {"7.0", State::Current},   {"10", State::Current},    {"6.1.9", State::TooOld},
        {"6", State::TooOld},      {"5.15.2", State::TooOld}, {"", State::TooOld},
        {"-1", State::TooOld},     {"v6.4", State::TooOld},   {std::nullopt, State::Missing},
    };
    for (const auto& [version, state] : rows) {
        EXPECT_EQ(WelcomePresenter::judgeEngine(version), state) << version.value_or("<none>");
    }
}

TEST_F(WelcomeTest, CurrentEngineShowsTheSecurityPanel) {
    WelcomePresenter welcome = make();
    EXPECT_EQ(welcome.versionText(), "Your Qt WebEngine is the correct version.");
    EXPECT_FALSE(welcome.versionWarning());
    EXPECT_TRUE(welcome.securityPanelVisible());
    EXPECT_FALSE(welcome.upgradeHintVisible());
    EXPECT_FALSE(welcome.wizardPanelVisible());
    EXPECT_TRUE(welcome.applyEnabled() && welcome.skipEnabled());
}

TEST_F(WelcomeTest, OldOrMissingEngineHidesTheSecurityPanelInRed) {
    const std::vector<std::pair<std::optional<std::string>, std::string>> rows{
        {"6.1.0", "Must upgrade to Qt WebEngine 6.2 to run Paloma 2."},
        {"garbage", "Must upgrade to Qt WebEngine 6.2 to run Paloma 2."},
        {std::nullopt, "You must install Qt WebEngine 6.2 to run Paloma 2."},
    };
    for (const auto& [version, text] : rows) {
        // An outside address would reach the firewall if apply got through, so the empty records
        // after the loop prove the guard.
        WelcomePresenter welcome = make("0.0.0.0", version);
        EXPECT_EQ(welcome.versionText(), text);
        EXPECT_TRUE(welcome.versionWarning());
        EXPECT_FALSE(welcome.securityPanelVisible());
        EXPECT_TRUE(welcome.upgradeHintVisible());
        // The hidden buttons cannot be used behind the window's back either.
        welcome.onApply();
        welcome.onSkip();
        EXPECT_FALSE(welcome.wizardPanelVisible());
    }
    // Checked once after the loop, covering all three engine states together.
    EXPECT_TRUE(registry.writes.empty());
    EXPECT_TRUE(firewall.opened.empty());
}

TEST_F(WelcomeTest, ApplyWritesTheSecurityValuesOnceAndOffersTheWizard) {
    WelcomePresenter welcome = make("192.168.1.20");
    welcome.onApply();
    // The values must come exactly in kSecurityValues order, each written once.
    EXPECT_EQ(registry.writes,
              (std::vector<std::string>{
                  "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings "
                  "WarnOnHTTPSToHTTPRedirect=0",
                  "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings "
                  "WarnOnHTTPSToHTTPRedirect=0",
                  "HKLM\\SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                  "FEATURE_NO_WARN_ON_HTTPS_TO_HTTP_REDIRECT_KB883740 iexplore.exe=1",
              }));
    EXPECT_EQ(firewall.opened,
              (std::vector<std::string>{"192.168.1.20:15100 Zoradivid Ezodav Ezarodad"}));
    EXPECT_TRUE(welcome.wizardPanelVisible());
    EXPECT_FALSE(welcome.applyEnabled());
    EXPECT_FALSE(welcome.skipEnabled());
    EXPECT_EQ(welcome.firewallNote(), "Firewall asked to open TCP 192.168.1.20 port 15100");

    // A second apply and a skip must change nothing: the counts stay at three writes and one rule.
    welcome.onApply();
    welcome.onSkip();
    EXPECT_EQ(registry.writes.size(), 3u);
    EXPECT_EQ(firewall.opened.size(), 1u);
}

TEST_F(WelcomeTest, FirewallIsOpenedOnlyOffLoopback) {
    using Action = WelcomePresenter::FirewallAction;
    struct Row {
        std::string address;
        Firewall::Outcome outcome;
        Action action;
        std::string note;
    };
    const std::vector<Row> rows{
        {"127.0.0.1", Firewall::Outcome::Requested, Action::NotNeeded,
         "Plug-in listener on loopback (127.0.0.1 port 15100): no firewall port opened"},
        {"127.1.2.3", Firewall::Outcome::Requested, Action::NotNeeded, ""},
        {"::1", Firewall::Outcome::Requested, Action::NotNeeded, ""},
        {"localhost", Firewall::Outcome::Requested, Action::NotNeeded, ""},
        {"0.0.0.0", Firewall::Outcome::Requested, Action::Requested, ""},
        {"10.0.0.7", Firewall::Outcome::NoFirewall, Action::NoFirewall,
         "No ufw or nft found: TCP 10.0.0.7 port 15100 must be opened by hand"},
        {"fe80::1", Firewall::Outcome::StartFailed, Action::StartFailed,
         "Firewall command could not be started: TCP fe80::1 port 15100 must be opened by hand"},
    };
    for (const Row& r : rows) {
        // The fixture's fakes are shared across rows, so the record is cleared and the outcome set
        // for each row.
        firewall.opened.clear();
        firewall.outcome = r.outcome;
        WelcomePresenter welcome = make(r.address);
        welcome.onApply();
        EXPECT_EQ(welcome.firewallAction(), r.action) << r.address;
        // Loopback rows must not call the firewall; every other row calls it exactly once,
        // whatever it returns.
        EXPECT_EQ(firewall.opened.size(), r.action == Action::NotNeeded ? 0u : 1u) << r.address;
        if (!r.note.empty()) {
            EXPECT_EQ(welcome.firewallNote(), r.note);
        }
        // The wizard is offered after apply whatever the firewall outcome.
        EXPECT_TRUE(welcome.wizardPanelVisible()) << r.address;
    }
}

TEST_F(WelcomeTest, SkipThenLaunchStartsTheWizardWithoutAnySystemChange) {
    launcher.present = "/opt/paloma/wizmont";
    // An outside address with skip shows that skip alone touches neither the registry nor the
    // firewall.
    WelcomePresenter welcome = make("10.0.0.7");
    welcome.onSkip();
    EXPECT_TRUE(welcome.wizardPanelVisible());
    EXPECT_FALSE(welcome.applyEnabled() || welcome.skipEnabled());

    welcome.onLaunchWizard();
    // The path is the program folder from make() plus "wizmont".
    EXPECT_EQ(launcher.started, (std::vector<std::string>{"/opt/paloma/wizmont"}));
    EXPECT_TRUE(welcome.closeRequested());
    EXPECT_TRUE(registry.writes.empty());
    EXPECT_TRUE(firewall.opened.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WelcomeTest, MissingOrBrokenWizardIsReportedAndTheWindowStays) {
    WelcomePresenter welcome = make();
    welcome.onSkip();
    // No path is present yet, so the find error shows and start is never tried.
    welcome.onLaunchWizard();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].title, "Set Up Error");
    EXPECT_EQ(boxes.shown[0].text, "Unable to find:\n/opt/paloma/wizmont");
    EXPECT_TRUE(launcher.started.empty());
    EXPECT_FALSE(welcome.closeRequested());

    launcher.present = "/opt/paloma/wizmont";
    // Now the file is found but starting fails, which gives the second message; the window still
    // stays open.
    launcher.startWorks = false;
    welcome.onLaunchWizard();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Unable to start:\n/opt/paloma/wizmont");
    EXPECT_FALSE(welcome.closeRequested());
}

TEST_F(WelcomeTest, TextsNameTheConfiguredPortAndCloseEnds) {
    // Built by hand so the port can differ from the default; programFolder stays empty.
    WelcomePresenter::Settings settings;
    settings.engineVersion = "6.4.2";
    settings.listenPort = 15200;
    WelcomePresenter welcome({registry, firewall, launcher, boxes}, settings);
    // The two spaces before "It" are part of the expected text.
    EXPECT_NE(welcome.securityNote().find("access to TCP/IP port 15200.  It is recommended"),
              std::string::npos);
    EXPECT_FALSE(welcome.closeRequested());
    welcome.onClose();
    EXPECT_TRUE(welcome.closeRequested());
}

}  // namespace
}  // namespace paloma
