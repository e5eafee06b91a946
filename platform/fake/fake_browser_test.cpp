/*
 * Drives the fake browser and its factory through a handler that logs each event as a line. The
 * tests cover the order of navigation events, refusals by the gate, and subframe loads. They also
 * cover manual loads that are finished or failed, pages set from HTML, a handler destroying the
 * browser mid-report, and session bookkeeping with its misuse report.
 */
#include "platform/fake/fake_browser.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake/fake_browser_factory.h"

namespace paloma {
namespace {

// Writes every event as a line; the gate refuses addresses containing "blocked".
class RecordingEvents : public BrowserEvents {
public:
    // Logs every request before deciding, so a test sees the gate call even for refused addresses;
    // the decision depends on the address alone.
    NavigationDecision onBeforeNavigate(const NavigationRequest& request) override {
        log.push_back("before " + request.url);
        if (request.url.find("blocked") != std::string::npos) return NavigationDecision::Cancel;
        return NavigationDecision::Allow;
    }
    void onDownloadBegin() override { log.push_back("begin"); }
    void onNavigateComplete(const std::string& url) override {
        log.push_back("navigated " + url);
        // Runs after the line is logged, so a test can act, for instance destroy the browser, at
        // exactly this point in the report sequence.
        if (afterNavigateComplete) afterNavigateComplete();
    }
    void onTitleChanged(const std::string& title) override { log.push_back("title " + title); }
    void onDocumentComplete(const std::string& url, bool isTopFrame) override {
        log.push_back(std::string(isTopFrame ? "document " : "frame ") + url);
    }
    void onDownloadComplete() override { log.push_back("complete"); }
    NavigationDecision onNavigateError(const std::string& url, int status, bool) override {
        log.push_back("error " + url + " " + std::to_string(status));
        // Answering Cancel is what failLoad hands back to the caller in the manual-load test.
        return NavigationDecision::Cancel;
    }

    std::vector<std::string> log;
    std::function<void()> afterNavigateComplete;
};

TEST(FakeBrowserTest, NavigationsPassTheGateAndReportLikeARealEngine) {
    // No registry is passed: the browser stands alone, without a factory.
    FakeBrowser browser(BrowserRole::Tab, 1, nullptr);
    RecordingEvents events;
    browser.setEvents(&events);
    browser.setPageTitle("http://a/", "Page A");

    browser.navigate("http://a/");
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"before http://a/", "begin", "navigated http://a/",
                                        "title Page A", "document http://a/", "complete"}));
    EXPECT_EQ(browser.url(), "http://a/");
    EXPECT_EQ(browser.title(), "Page A");

    events.log.clear();
    // A Link navigation is reported as a user gesture, as the cancelled request's userGesture flag
    // shows; the refused address leaves the current page in place.
    EXPECT_EQ(browser.requestNavigation("http://blocked/", NavigationKind::Link),
              NavigationDecision::Cancel);
    EXPECT_EQ(events.log, std::vector<std::string>{"before http://blocked/"});
    ASSERT_EQ(browser.cancelledNavigations().size(), 1u);
    EXPECT_TRUE(browser.cancelledNavigations()[0].userGesture);
    EXPECT_EQ(browser.url(), "http://a/");

    events.log.clear();
    // A subframe load reports only a frame document completion and is kept apart from the
    // main-frame loads list.
    browser.requestNavigation("http://ads/", NavigationKind::Other, FrameKind::Sub);
    EXPECT_EQ(events.log, (std::vector<std::string>{"before http://ads/", "frame http://ads/"}));
    EXPECT_EQ(browser.loads(), std::vector<std::string>{"http://a/"});
    EXPECT_EQ(browser.frameLoads(), std::vector<std::string>{"http://ads/"});
}

TEST(FakeBrowserTest, ManualLoadsStayBusyUntilFinishedOrFailed) {
    FakeBrowser browser(BrowserRole::UrlTest, 1, nullptr);
    RecordingEvents events;
    browser.setEvents(&events);
    browser.setLoadCompletion(LoadCompletion::Manual);

    browser.navigate("http://home/");
    EXPECT_TRUE(browser.isBusy());
    // The address stays empty while the load is pending; it changes only when a load finishes.
    EXPECT_EQ(browser.url(), "");
    // A failed load ends the busy state but keeps the old page, here the empty one.
    EXPECT_EQ(browser.failLoad(404), NavigationDecision::Cancel);
    EXPECT_FALSE(browser.isBusy());
    EXPECT_EQ(browser.url(), "");

    browser.navigate("http://home/");
    EXPECT_TRUE(browser.finishLoad());
    // The second call finds no running load and returns false.
    EXPECT_FALSE(browser.finishLoad());
    EXPECT_EQ(browser.url(), "http://home/");
    // With no scripted title, the address itself is reported as the title of the loaded page.
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "before http://home/", "begin", "error http://home/ 404", "complete",
                              "before http://home/", "begin", "navigated http://home/",
                              "title http://home/", "document http://home/", "complete"}));
}

TEST(FakeBrowserTest, GeneratedPagesAreRecordedAndTakeTheirTitle) {
    FakeBrowser browser(BrowserRole::Tab, 1, nullptr);
    RecordingEvents events;
    browser.setEvents(&events);
    // The title is still taken from an upper-case TITLE tag.
    browser.setHtml("<html><TITLE>Blocked</TITLE></html>", "about:blank");
    EXPECT_EQ(browser.setHtmlCalls(),
              (std::vector<SetHtmlCall>{{"<html><TITLE>Blocked</TITLE></html>", "about:blank"}}));
    EXPECT_EQ(browser.url(), "about:blank");
    // Only the title change is reported, no navigation events.
    EXPECT_EQ(events.log, std::vector<std::string>{"title Blocked"});
}

TEST(FakeBrowserTest, AHandlerMayDestroyTheBrowserWhileItReports) {
    FakeBrowserFactory factory;
    auto browser = factory.createBrowser(BrowserRole::Tab);
    RecordingEvents events;
    browser->setEvents(&events);
    // Destroys the browser from inside onNavigateComplete; the events after it must then not be
    // reported.
    events.afterNavigateComplete = [&] { browser.reset(); };
    browser->navigate("http://a/");
    EXPECT_EQ(browser, nullptr);
    // The last line is the navigation complete: the title, document and completion events were not
    // reported after destruction.
    EXPECT_EQ(events.log.back(), "navigated http://a/");
    // The destroyed browser has left the factory's registry.
    EXPECT_TRUE(factory.liveBrowsers().empty());
}

TEST(FakeBrowserFactoryTest, RecordsBrowsersBySessionAndRefusesARestartWithLiveBrowsers) {
    FakeBrowserFactory factory;
    // Each created browser gets Manual completion before the code receives it, so the tab stays
    // busy after navigating.
    factory.onCreate(
        [](FakeBrowser& browser) { browser.setLoadCompletion(LoadCompletion::Manual); });
    auto hidden = factory.createBrowser(BrowserRole::Template);
    auto tab = factory.createBrowser(BrowserRole::Tab);
    EXPECT_EQ(factory.lastCreated(), tab.get());
    EXPECT_EQ(factory.liveBrowsers(BrowserRole::Template).size(), 1u);
    tab->navigate("http://a/");
    EXPECT_TRUE(tab->isBusy());

    // Only the busy tab remains alive, so the message names one browser of session 1, and the
    // default handler throws.
    hidden.reset();
    EXPECT_THROW(factory.startNewSession(), std::logic_error);
    ASSERT_EQ(factory.misuse().size(), 1u);
    EXPECT_NE(factory.misuse()[0].find("1 browser(s) of session 1"), std::string::npos);

    tab.reset();
    // With no live browsers the restart passes without a report, so the misuse list still holds
    // one entry.
    factory.startNewSession();
    auto fresh = factory.createBrowser(BrowserRole::Tab);
    EXPECT_EQ(factory.session(), 3);
    EXPECT_EQ(factory.newSessionCount(), 2);
    ASSERT_EQ(factory.created().size(), 3u);
    EXPECT_EQ(factory.created()[2].session, 3);
    EXPECT_EQ(factory.misuse().size(), 1u);
}

}  // namespace
}  // namespace paloma
