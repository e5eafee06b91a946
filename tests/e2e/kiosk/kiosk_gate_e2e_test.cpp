// The navigation gate inside the real kiosk: refused addresses, error pages,
// the search fall-back and command addresses, seen through the kiosk's logs,
// its remote debugging port and the requests the local web server answered.

#include <gtest/gtest.h>
#include <csignal>

#include "common/rfs/rfs.h"
#include "tests/e2e/kiosk/kiosk_process.h"

namespace paloma {
namespace {

using std::chrono::seconds;

constexpr auto kStartBound = seconds(60);
constexpr auto kEventBound = seconds(30);

class KioskGateE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kiosk_.serverRunning()) << "the test web server did not start";
    }

    // URL filtering on, with an allow-list that holds the test server under
    // 127.0.0.1 only: the same server named "localhost" is refused.
    void filterUrls() {
        const RFS lists;
        const RfsStatus written = lists.WriteRFSList(RFS::BuildListText({kiosk_.siteUrl("*")}),
                                                     kiosk_.programFolder() / "URLs.rfs");
        ASSERT_TRUE(written.ok());
        kiosk_.setSetting("RFSURL", "True");
        kiosk_.setSetting("SMSG", "True");
    }

    std::string refusedUrl() const {
        std::string url = kiosk_.siteUrl("refused.html");
        url.replace(url.find("127.0.0.1"), 9, "localhost");
        return url;
    }

    // Starts the kiosk in Kiosk Mode on the page of links, loaded in full.
    void startOnLinksPage() {
        kiosk_.setSetting("DHP", kiosk_.siteUrl("links.html"));
        ASSERT_TRUE(kiosk_.start({}));
        ASSERT_TRUE(
            kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("links.html"), kStartBound))
            << kiosk_.debugLog();
    }

    // Clicks the link with this id on the page of links, as a user would.
    bool clickLink(const std::string& id) const {
        return kiosk_.evaluate("/links.html",
                               "document.getElementById('" + id + "').click(); true") == "true\n";
    }

    bool serverWasAskedFor(const std::string& path) const {
        return kiosk_.serverRequests().find("GET /" + path) != std::string::npos;
    }

    std::string pageText(const std::string& urlPart) const {
        return kiosk_.evaluate(urlPart, "document.body.innerText").value_or("");
    }

    std::optional<int> stopWithSigterm() {
        kiosk_.process().signal(SIGTERM);
        return kiosk_.process().waitForExit(seconds(60));
    }

    KioskProcess kiosk_;
};

TEST_F(KioskGateE2eTest, RefusedAddressShowsBannedUrlAndIsNeverRequested) {
    filterUrls();
    ASSERT_TRUE(kiosk_.start({"\"" + refusedUrl() + "\""}));

    EXPECT_TRUE(kiosk_.waitForDebugLog("MESSAGE BOX: Banned URL", kStartBound))
        << kiosk_.debugLog();
    EXPECT_FALSE(serverWasAskedFor("refused.html")) << kiosk_.serverRequests();
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskGateE2eTest, MissingPageShowsTheNavigationErrorPage) {
    const std::string missing = kiosk_.siteUrl("missing.html");
    ASSERT_TRUE(kiosk_.start({"\"" + missing + "\""}));

    ASSERT_TRUE(kiosk_.waitForPageTitle("Navigation Error", kStartBound)) << kiosk_.debugLog();
    const std::string text = pageText("missing.html");
    EXPECT_NE(text.find("404 : Object Not Found"), std::string::npos) << text;
    EXPECT_NE(text.find(missing), std::string::npos) << text;
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskGateE2eTest, UnknownHostShowsTheSearchingPageAndAFailedSearchEndsOnTheErrorPage) {
    const std::string nowhere = "http://kiosk-e2e.invalid/";
    ASSERT_TRUE(kiosk_.start({"\"" + nowhere + "\""}));

    // The search engine does not resolve here either: its failure ends on the
    // error page instead of another search.
    ASSERT_TRUE(kiosk_.waitForPageTitle("Navigation Error", kStartBound)) << kiosk_.debugLog();
    const std::string text = pageText("search");
    EXPECT_NE(text.find("http://search.yahoo.com/bin/search?p="), std::string::npos) << text;
    // The searching page was shown under the address that failed.
    EXPECT_NE(kiosk_.webLog().find("OK:\t" + nowhere), std::string::npos) << kiosk_.webLog();
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskGateE2eTest, AboutConfigLinkRunsTheSettingsCommandInControlMode) {
    filterUrls();
    ASSERT_TRUE(kiosk_.start({"-c"}));
    // Control Mode opens on the settings command itself.
    ASSERT_TRUE(kiosk_.waitForDebugLog("COMMAND: about:config", kStartBound)) << kiosk_.debugLog();
    KioskProcess handOff(kiosk_);
    ASSERT_TRUE(handOff.start({"\"" + kiosk_.siteUrl("links.html") + "\""}));
    ASSERT_EQ(handOff.process().waitForExit(kEventBound), 0);
    ASSERT_TRUE(
        kiosk_.waitForDebugLog("URL COMPLETE: " + kiosk_.siteUrl("links.html"), kEventBound));

    ASSERT_TRUE(clickLink("config"));

    ASSERT_TRUE(kiosk_.waitForDebugLogCount("COMMAND: about:config", 2, kEventBound))
        << kiosk_.debugLog();
    EXPECT_EQ(kiosk_.debugLog().find("MESSAGE BOX"), std::string::npos);
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskGateE2eTest, AboutConfigLinkIsAnOrdinaryAddressInKioskMode) {
    filterUrls();
    ASSERT_NO_FATAL_FAILURE(startOnLinksPage());

    ASSERT_TRUE(clickLink("config"));

    EXPECT_TRUE(kiosk_.waitForDebugLog("MESSAGE BOX: Banned URL", kEventBound))
        << kiosk_.debugLog();
    EXPECT_EQ(kiosk_.debugLog().find("COMMAND:"), std::string::npos);
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskGateE2eTest, MailtoLinkIsRefusedWithBadLink) {
    ASSERT_NO_FATAL_FAILURE(startOnLinksPage());

    ASSERT_TRUE(clickLink("mail"));

    EXPECT_TRUE(kiosk_.waitForDebugLog("MESSAGE BOX: Bad Link", kEventBound)) << kiosk_.debugLog();
    EXPECT_EQ(stopWithSigterm(), 0);
}

TEST_F(KioskGateE2eTest, NewWindowLinkToARefusedSiteLoadsNothing) {
    filterUrls();
    ASSERT_NO_FATAL_FAILURE(startOnLinksPage());

    ASSERT_TRUE(clickLink("refused"));

    EXPECT_TRUE(kiosk_.waitForDebugLog("MESSAGE BOX: Banned URL", kEventBound))
        << kiosk_.debugLog();
    EXPECT_FALSE(serverWasAskedFor("refused.html")) << kiosk_.serverRequests();
    // The new tab keeps the empty document it was opened with.
    EXPECT_EQ(kiosk_.evaluate("refused.html", "location.href + ' ' + document.body.innerText"),
              "\"about:blank \"\n");
    EXPECT_EQ(stopWithSigterm(), 0);
}

}  // namespace
}  // namespace paloma
