// The real kiosk program, started as a subprocess on the offscreen platform
// against a local web server; observed through its logs and its remote
// debugging port.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "common/registry/mod_registry.h"
#include "tests/e2e/kiosk/kiosk_process.h"

namespace paloma {
namespace {

using std::chrono::seconds;

// Bound for the kiosk's first page load or its first boot-log entry; later event waits use shorter
// bounds.
constexpr auto kStartBound = seconds(60);
// The HKCR key whose default value, read with an empty name, holds the command that opens web
// addresses.
constexpr const char* kHttpCommandKey = "HTTP\\shell\\open\\command";

class KioskE2eTest : public ::testing::Test {
protected:
    // Each test depends on the fixture's local web server; without it, every test stops here.
    void SetUp() override {
        ASSERT_TRUE(kiosk_.serverRunning()) << "the test web server did not start";
    }

    // Stops the kiosk as a service manager does and returns its exit code.
    std::optional<int> stopWithSigterm() {
        // The wait is bounded at 60 seconds. A timeout yields nothing, which fails the callers'
        // comparison with 0.
        kiosk_.process().signal(SIGTERM);
        return kiosk_.process().waitForExit(seconds(60));
    }

    // Trailing newlines and carriage returns are dropped first, so "a\nb\n" gives "b". With no
    // newline left, rfind gives npos, npos + 1 wraps to 0, and the whole log is returned.
    std::string lastBootLogLine() const {
        std::string log = kiosk_.bootLog();
        while (!log.empty() && (log.back() == '\n' || log.back() == '\r'))
            log.pop_back();
        return log.substr(log.rfind('\n') + 1);
    }

    KioskProcess kiosk_;
};

TEST_F(KioskE2eTest, ControlModeSwitchWritesItsModeToTheEventLog) {
    ASSERT_TRUE(kiosk_.start({"-c"}));
    // "-c" starts Control Mode, which the boot log reports as mode 1.
    EXPECT_TRUE(kiosk_.waitForBootLog(">>Started in mode 1", kStartBound)) << kiosk_.bootLog();
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskE2eTest, StartPageLoadsInTheFirstTab) {
    ASSERT_TRUE(kiosk_.start({}));
    const std::string home = kiosk_.siteUrl("index.html");
    ASSERT_TRUE(kiosk_.waitForDebugLog("URL COMPLETE: " + home, kStartBound)) << kiosk_.debugLog();
    EXPECT_NE(kiosk_.bootLog().find(">>Started in mode 0"), std::string::npos);
    ASSERT_TRUE(kiosk_.waitForPages("/index.html", 1, seconds(20)));
    bool titled = false;
    // Each page entry is compared as its URL, a tab, then its title; the start page must appear
    // with the title "Demo Home".
    for (const std::string& page : kiosk_.pages())
        titled |= page == home + "\tDemo Home";
    EXPECT_TRUE(titled);
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskE2eTest, TargetBlankLinkBecomesASecondTab) {
    ASSERT_TRUE(kiosk_.start({}));
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("index.html"), kStartBound));
    // Clicking the link with id "blank" on the start page must open the second page without
    // replacing the first.
    ASSERT_TRUE(kiosk_.evaluate("/index.html", "document.getElementById('blank').click(); true"));
    EXPECT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("second.html"), seconds(30)))
        << kiosk_.debugLog();
    // The first tab keeps its page; the second shows the link's target.
    EXPECT_TRUE(kiosk_.waitForPages("/second.html", 1, seconds(20)));
    // The start page was already loaded, so a short bound only confirms it is still open.
    EXPECT_TRUE(kiosk_.waitForPages("/index.html", 1, seconds(5)));
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskE2eTest, SecondStartHandsItsAddressToTheRunningKioskAndEnds) {
    ASSERT_TRUE(kiosk_.start({}));
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("index.html"), kStartBound));

    // A second kiosk started while one runs must exit with code 0, and the running kiosk must then
    // load the quoted address while keeping its start page.
    KioskProcess second(kiosk_);
    ASSERT_TRUE(second.start({"\"" + kiosk_.siteUrl("second.html") + "\""}));
    EXPECT_EQ(second.process().waitForExit(seconds(30)), 0);

    EXPECT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("second.html"), seconds(30)));
    EXPECT_TRUE(kiosk_.waitForPages("/index.html", 1, seconds(5)));
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskE2eTest, RendererCrashShowsAKioskPageAndTheKioskKeepsRunning) {
    ASSERT_TRUE(kiosk_.start({}));
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("index.html"), kStartBound));
    // Every renderer found is killed at once. The kiosk must then show its "Page Stopped" page,
    // stop with code 0, and end its boot log with a clean close.
    const std::vector<pid_t> renderers = kiosk_.rendererProcesses();
    ASSERT_FALSE(renderers.empty());
    for (pid_t renderer : renderers)
        ::kill(renderer, SIGKILL);

    EXPECT_TRUE(kiosk_.waitForPageTitle("Page Stopped", seconds(30)));
    EXPECT_EQ(stopWithSigterm(), 0);
    EXPECT_NE(lastBootLogLine().find("<< Application closed OK 0"), std::string::npos);
}

TEST_F(KioskE2eTest, LostDisplayStopsInOrder) {
    // "-displayfd 1" makes Xvfb print its display number on stdout, which `readLine` picks up; the
    // kiosk is then started on xcb against that display.
    ChildProcess xserver(
        {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        {});
    const std::optional<std::string> display = xserver.readLine(seconds(30));
    ASSERT_TRUE(display.has_value()) << "Xvfb did not start";
    ASSERT_TRUE(kiosk_.start({}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=:" + *display}));
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("index.html"), kStartBound));

    // Ending the X server cuts the kiosk's display. Only a bounded exit is required, not a
    // particular code, plus the lost-connection line and a clean close at the end of the log.
    xserver.signal(SIGTERM);

    EXPECT_TRUE(kiosk_.process().waitForExit(seconds(60)).has_value());
    EXPECT_NE(kiosk_.bootLog().find("!! Display connection lost"), std::string::npos);
    EXPECT_NE(lastBootLogLine().find("<< Application closed OK 0"), std::string::npos);
}

TEST_F(KioskE2eTest, OnlyTheOperatorsDebuggingPortOpensAndItIsLogged) {
    // A free loopback port is requested through both environment variables. Only the kiosk's own
    // debugging port may accept connections, and the boot log must name it.
    const int outsidePort = KioskProcess::freeLoopbackPort();
    ASSERT_TRUE(kiosk_.start(
        {}, {"QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:" + std::to_string(outsidePort),
             "QTWEBENGINE_CHROMIUM_FLAGS=--remote-debugging-port=" + std::to_string(outsidePort)}));
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("index.html"), kStartBound));

    EXPECT_TRUE(KioskProcess::acceptsConnections(kiosk_.debugPort()));
    EXPECT_FALSE(KioskProcess::acceptsConnections(outsidePort));
    EXPECT_NE(kiosk_.bootLog().find("?? Browser remote debugging is open on 127.0.0.1:" +
                                    std::to_string(kiosk_.debugPort())),
              std::string::npos);
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskE2eTest, SigtermStopsInOrderAndRestoresTheWebAddressHandler) {
    {
        ModRegistry registry(kiosk_.registryFile());
        ASSERT_EQ(registry.WriteSetting("HKCR", kHttpCommandKey, "", ValueKind::Text,
                                        RegistryValue::Text("/usr/bin/previous-browser \"%1\"")),
                  SettingStatus::Ok);
    }
    ASSERT_TRUE(kiosk_.start({}));
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("index.html"), kStartBound));
    {
        ModRegistry registry(kiosk_.registryFile());
        // While the kiosk runs, the HKCR handler must differ from the previous one.
        EXPECT_NE(registry.ReadText("HKCR", kHttpCommandKey, "", ""),
                  "/usr/bin/previous-browser \"%1\"");
    }

    EXPECT_EQ(stopWithSigterm(), 0);

    // The part after the first tab of the last line must be the clean close. find and rfind agree
    // only when that close line appears once, and the previous handler must be back afterwards.
    EXPECT_EQ(lastBootLogLine().substr(lastBootLogLine().find('\t') + 1),
              "<< Application closed OK 0");
    const std::string log = kiosk_.bootLog();
    EXPECT_EQ(log.find("<< Application closed OK"), log.rfind("<< Application closed OK"));
    ModRegistry registry(kiosk_.registryFile());
    EXPECT_EQ(registry.ReadText("HKCR", kHttpCommandKey, "", ""),
              "/usr/bin/previous-browser \"%1\"");
}

TEST_F(KioskE2eTest, SigtermWhileStartUpWaitsInAMessageBoxStillStopsInOrder) {
    // Without config.xml the start-up shows the defaults box and waits in it.
    std::filesystem::remove(kiosk_.programFolder() / "config.xml");
    ASSERT_TRUE(kiosk_.start({}));
    // The XML error line shows start-up has reached the box before SIGTERM is sent.
    ASSERT_TRUE(kiosk_.waitForBootLog("!! XML Error at position 0", kStartBound))
        << kiosk_.bootLog();

    EXPECT_EQ(stopWithSigterm(), 0);

    const std::string log = kiosk_.bootLog();
    // The default XML is still created, and the log still ends with a clean close.
    EXPECT_NE(log.find("!! created default XML"), std::string::npos);
    EXPECT_EQ(lastBootLogLine().substr(lastBootLogLine().find('\t') + 1),
              "<< Application closed OK 0");
}

}  // namespace
}  // namespace paloma
