/*
 * Tests PageCompletion through the GateUnderTest fixture, whose current tab is a FakeBrowser and
 * whose follow() navigates through the gate and completes the page. The document tests check what
 * a completed page changes: history, the mirror and address boxes, the web log, gate commands, tab
 * geometry, learn-mode link collection and the disclaimer lock. Navigation errors are
 * table-driven: each ErrorRow sets the search setting and the typed text, fires an error on the
 * tab and runs the pending timers. It then checks the decision, the one page written into the tab
 * and any navigation that followed. The last tests drive the hidden home-page test browser through
 * UrlTestBrowserEvents.
 */
#include "kiosk/gate/page_completion.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kiosk/gate/engine_error_map.h"
#include "kiosk/gate/gate_test_fixture.h"
#include "kiosk/gate/navigation_status.h"
#include "kiosk/gate/search_templates.h"
#include "kiosk/gate/url_test_browser_events.h"

namespace paloma::gate_test {
namespace {

// The default and the credit home pages, kept distinct so EmptyAddressGoesHome can tell which one
// was chosen.
constexpr const char* kHome = "http://home.example.org/";
constexpr const char* kCreditHome = "http://credit.example.org/";

bool containsText(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The focus count is read after start() so that only the focus requested by this page's completion
// is measured.
TEST(PageCompletion, CompletedPageIsRecordedFocusedAndLogged) {
    GateUnderTest g;
    g.start();
    const int focusBefore = g.current().focusRequests();

    g.follow("http://www.example.org/a");

    EXPECT_EQ(g.state.history.entries(), std::vector<std::string>{"http://www.example.org/a"});
    EXPECT_EQ(g.model.mirrorBox.text, "http://www.example.org/a");
    EXPECT_EQ(g.model.addressBox.text, "http://www.example.org/a");
    EXPECT_GT(g.current().focusRequests(), focusBefore);
    // The fake clock's fixed reading stamps the line; the message is "OK:", a tab and the
    // completed address, in the KioskLogs line format.
    EXPECT_EQ(g.webLog(), "2026-12-12 10:30:00\tOK:\thttp://www.example.org/a\r\n");
    // With learn mode off, the only gate command a completed page issues is the raw-feed check for
    // its address.
    EXPECT_EQ(g.commands.calls, std::vector<std::string>{"checkRawFeed http://www.example.org/a"});
}

// A sub-frame completion goes through DocumentComplete as well, so its address is added to
// history. History lists the newest entry first, so the frame comes before the page.
TEST(PageCompletion, CompletedFramesCountAsDocuments) {
    GateUnderTest g;
    g.start();
    g.follow("http://www.example.org/a");
    g.current().requestNavigation("http://www.example.org/frame", NavigationKind::Other,
                                  FrameKind::Sub);

    EXPECT_EQ(g.state.history.entries(), (std::vector<std::string>{"http://www.example.org/frame",
                                                                   "http://www.example.org/a"}));
}

// With feedPage set, DocumentComplete must leave whatever the user typed in the mirror box
// untouched.
TEST(PageCompletion, FeedPageKeepsTheMirrorText) {
    GateUnderTest g;
    g.start();
    g.model.mirrorBox.text = "typed";
    g.state.feedPage = true;
    g.completion.DocumentComplete(1, "http://www.example.org/feed");
    EXPECT_EQ(g.model.mirrorBox.text, "typed");
}

TEST(PageCompletion, WrittenPageShowsItsTitleInTheAddressBar) {
    GateUnderTest g;
    g.start();
    g.current().setHtml("<html><title>Current Settings</title></html>", "http:///");
    g.completion.DocumentComplete(1, "http:///");
    EXPECT_EQ(g.model.addressBox.text, "Current Settings");
}

// The rows give the expected home page. With UCC off it is DHP. With UCC on and no credit left it
// is CHP. With UCC on and credit left it is DHP again.
TEST(PageCompletion, EmptyAddressGoesHome) {
    struct Case {
        bool useCredit;
        bool creditLeft;
        std::string home;
    };
    for (const Case& c :
         {Case{false, false, kHome}, Case{true, false, kCreditHome}, Case{true, true, kHome}}) {
        SCOPED_TRACE(c.home);
        GateUnderTest g;
        g.start();
        g.settings.DHP = kHome;
        g.settings.CHP = kCreditHome;
        g.settings.UCC = c.useCredit;
        g.credit.aboveZero = c.creditLeft;

        // An empty completed address makes the tab navigate to the chosen home page, which is the
        // last navigation recorded.
        g.completion.DocumentComplete(1, "");
        EXPECT_EQ(g.current().navigations().back(), c.home);
    }
}

// The geometry is moved away before the page completes. A page with the first title is refitted to
// the model's content rectangle; the one whose title contains "Yahoo!" keeps the moved geometry.
TEST(PageCompletion, PagesAreRefittedExceptThoseCaptionedYahoo) {
    for (const std::string title : {"News of the day", "Yahoo! Mail"}) {
        SCOPED_TRACE(title);
        GateUnderTest g;
        g.start();
        g.current().setPageTitle("http://www.example.org/p", title);
        const TwipsRect elsewhere{1, 2, 3, 4};
        g.current().setGeometry(elsewhere);

        g.follow("http://www.example.org/p");
        const bool leftAlone = title.find("Yahoo!") != std::string::npos;
        EXPECT_EQ(g.current().geometry(), leftAlone ? elsewhere : g.model.contentRect());
    }
}

// In learn mode each completed page also asks the gate to collect its links, after the raw-feed
// check.
TEST(PageCompletion, LearnModeCollectsTheLinksOfEveryPage) {
    GateUnderTest g;
    g.start();
    g.kiosk.learnMode = true;
    g.follow("http://www.example.org/a");
    EXPECT_EQ(g.commands.calls.back(), "collectLinks http://www.example.org/a");
}

// The defaults describe a top-frame error on an unknown name with searching on. It is cancelled,
// writes no page and starts no navigation, so a row only lists what differs. For example,
// {"ServerErrorLeftAlone", 500} expects Cancel with no page, because the server's own reply stays.
struct ErrorRow {
    std::string name;
    int status;
    bool topFrame = true;
    bool search = true;
    std::string url = "http://nowhere.example/";
    std::string typed = "nowhere";
    NavigationDecision decision = NavigationDecision::Cancel;
    // Texts the page written into the tab must show; empty: no page.
    std::vector<std::string> page = {};
    std::optional<std::string> navigation = std::nullopt;
};

// gtest uses this to print a failing parameter as its row name instead of raw bytes.
void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<ErrorRow> errorRows() {
    // Choice 4 is SearchTemplates::kDefault; rows that expect a search compare against this
    // address.
    const std::string search = SearchTemplates::SearchAddress(4, "nowhere");
    const int notFound = NavigationStatus::kResourceNotFound;
    // The rows cover several cases. A frame error is left to the browser. A failed lookup or
    // access denial is searched: the decision is Allow, a "Searching for" page is written and the
    // search address is navigated to. The same failure without searching, or on an address that is
    // itself a search (in any scheme or case), gets the error page instead.
    return {
        {"HttpNotFound",
         404,
         true,
         true,
         "http://www.example.org/gone",
         "",
         NavigationDecision::Cancel,
         {"<title>Navigation Error</title>", "404 : Object Not Found",
          "An error has occured that prevents this page being displayed.",
          "The error repported was:", "The error was caused by URL:",
          "http://www.example.org/gone"}},
        {"ServerErrorLeftAlone", 500},
        {"FrameErrorLeftToBrowser", 404, false, true, "http://nowhere.example/", "nowhere",
         NavigationDecision::Allow},
        {"NameLeadsNowhereIsSearched",
         notFound,
         true,
         true,
         "http://nowhere.example/",
         "nowhere",
         NavigationDecision::Allow,
         {"Searching for &quot;nowhere&quot;..."},
         search},
        {"AccessDeniedIsSearched",
         NavigationStatus::kAccessDenied,
         true,
         true,
         "http://nowhere.example/",
         "nowhere",
         NavigationDecision::Allow,
         {"Searching for &quot;nowhere&quot;..."},
         search},
        {"NameLeadsNowhereWithoutSearch",
         notFound,
         true,
         false,
         "http://nowhere.example/",
         "nowhere",
         NavigationDecision::Cancel,
         {"-2146697211 : Requested resource is not found", "http://nowhere.example/"}},
        {"FailedSearchIsNotSearchedAgain",
         notFound,
         true,
         true,
         search,
         "nowhere",
         NavigationDecision::Cancel,
         {"-2146697211 : Requested resource is not found"}},
        {"FailedSecureSearchIsNotSearchedAgain",
         notFound,
         true,
         true,
         "https://SEARCH.YAHOO.COM/bin/search?p=nowhere",
         "nowhere",
         NavigationDecision::Cancel,
         {"Requested resource is not found"}},
        {"StatusWithoutText",
         416,
         true,
         true,
         "http://www.example.org/range",
         "",
         NavigationDecision::Cancel,
         {"416 : The server could not answer this request"}},
        {"ConnectionRefused",
         *EngineErrorMap::StatusFor(-102, EngineErrorDomain::Connection),
         true,
         true,
         "http://www.example.org:8/",
         "",
         NavigationDecision::Cancel,
         {"-2146697212 : Unable to connect to server"}},
        {"AddressIsEscaped",
         404,
         true,
         true,
         "http://www.example.org/<script>ERRDSC&",
         "",
         NavigationDecision::Cancel,
         {"Object Not Found", "http://www.example.org/&lt;script&gt;ERRDSC&amp;"}},
        {"TypedTextIsEscaped",
         notFound,
         true,
         true,
         "http://nowhere.example/",
         "<i>x</i>",
         NavigationDecision::Allow,
         {"Searching for &quot;&lt;i&gt;x&lt;/i&gt;&quot;..."},
         SearchTemplates::SearchAddress(4, "<i>x</i>")},
    };
}

// Parameterised over errorRows(); each row becomes one test instance.
class NavigationErrors : public testing::TestWithParam<ErrorRow> {};

TEST_P(NavigationErrors, ShowTheKioskPageOrSearch) {
    const ErrorRow& row = GetParam();
    GateUnderTest g;
    g.start();
    // SFA decides whether an unresolved name is searched.
    g.settings.SFA = row.search;
    // The address-box text, not the failed URL, is what a search looks for; the TypedTextIsEscaped
    // row shows it is HTML-escaped on the written page.
    g.model.addressBox.text = row.typed;
    FakeBrowser& tab = g.current();
    // Loads started by the handler, such as the search, do not complete by themselves, so they
    // fire no further events during the check.
    tab.setLoadCompletion(LoadCompletion::Manual);
    // Only navigations started by the error handler are compared, so the count before the event is
    // kept.
    const std::size_t navigationsBefore = tab.navigations().size();

    const NavigationDecision decision =
        tab.fireNavigateError(row.url, row.status, row.topFrame ? FrameKind::Main : FrameKind::Sub);
    // The kiosk page is written only after the event has returned, so the pending timers must run
    // before the tab is inspected.
    g.fakes.timers.runPending();

    EXPECT_EQ(decision, row.decision);
    if (row.page.empty()) {
        EXPECT_TRUE(tab.setHtmlCalls().empty());
    } else {
        ASSERT_EQ(tab.setHtmlCalls().size(), 1u);
        const SetHtmlCall& written = tab.setHtmlCalls()[0];
        // The written page takes the failed address as its base, so the address bar keeps showing
        // that address.
        EXPECT_EQ(written.baseUrl, row.url);
        for (const std::string& text : row.page) {
            EXPECT_TRUE(containsText(written.html, text)) << text << "\nin\n" << written.html;
        }
        // Neither the failed address nor the typed text may reach the page as live markup; the
        // AddressIsEscaped row puts "<script>" in the URL.
        EXPECT_FALSE(containsText(written.html, "<script>"));
    }
    const std::vector<std::string> navigations(
        tab.navigations().begin() + static_cast<std::ptrdiff_t>(navigationsBefore),
        tab.navigations().end());
    EXPECT_EQ(navigations, row.navigation ? std::vector<std::string>{*row.navigation}
                                          : std::vector<std::string>{});
}

// Each instance is named after its row, so a failure names the error case.
INSTANTIATE_TEST_SUITE_P(Rows, NavigationErrors, testing::ValuesIn(errorRows()),
                         [](const testing::TestParamInfo<ErrorRow>& info) {
                             return info.param.name;
                         });

// Without a network neither the typed name nor the search engine's host
// resolves: the search is tried once, then the error page stays.
TEST(PageCompletion, WithoutANetworkTheSearchIsTriedOnce) {
    GateUnderTest g;
    g.start();
    FakeBrowser& tab = g.current();
    tab.setLoadCompletion(LoadCompletion::Manual);
    // The status the engine error map gives for an unresolved host.
    const int unresolved = *EngineErrorMap::StatusFor(-105, EngineErrorDomain::Connection);

    // The name goes through the address bar, as a user would type it, so the whole path from
    // typing to search is exercised.
    g.browserShell.addressBar().SetText("nowhere");
    g.browserShell.addressBar().GoToAddress();
    // Each pending load is failed in turn. The bound of five stops the loop if the searching never
    // ended; two failures are expected, one for the name and one for the search.
    for (int failures = 0; failures < 5 && tab.isBusy(); ++failures) {
        tab.failLoad(unresolved);
        g.fakes.timers.runPending();
    }

    EXPECT_FALSE(tab.isBusy());
    // After "about:blank" from start-up come the typed name and one search for it, and no second
    // search.
    EXPECT_EQ(tab.navigations(),
              (std::vector<std::string>{"about:blank", "nowhere",
                                        SearchTemplates::SearchAddress(4, "nowhere")}));
    EXPECT_EQ(tab.title(), "Navigation Error");
    // Two pages were written: the searching page after the name failed, and the error page after
    // the search failed.
    EXPECT_EQ(tab.setHtmlCalls().size(), 2u);
}

TEST(PageCompletion, HomePageTestBrowserEndsTheTest) {
    GateUnderTest g;
    g.start();
    // The tester's events go only to the URL-test methods of the same PageCompletion, never to the
    // gate.
    UrlTestBrowserEvents events(g.completion);
    std::unique_ptr<Browser> created = g.fakes.browsers.createBrowser(BrowserRole::UrlTest);
    auto& tester = static_cast<FakeBrowser&>(*created);
    tester.setEvents(&events);

    g.state.urlTestPending = true;
    // A load that completes clears the pending test without marking it failed and shows no box.
    tester.navigate(kHome);
    EXPECT_FALSE(g.state.urlTestPending);
    EXPECT_FALSE(g.state.urlTestFailed);
    EXPECT_TRUE(g.fakes.messageBoxes.calls().empty());

    g.state.urlTestPending = true;
    tester.setLoadCompletion(LoadCompletion::Manual);
    // The second round completes by hand so the load can be failed instead.
    tester.navigate(kHome);
    tester.failLoad(NavigationStatus::kAccessDenied);

    EXPECT_FALSE(g.state.urlTestPending);
    EXPECT_TRUE(g.state.urlTestFailed);
    // Only the error ends the test through a command; the successful round issued none, and no
    // checkRawFeed appears because the tester never reaches DocumentComplete.
    EXPECT_EQ(g.commands.calls, std::vector<std::string>{"endHomePageTest"});
    ASSERT_EQ(g.fakes.messageBoxes.calls().size(), 1u);
    const MessageBoxCall& box = g.fakes.messageBoxes.calls()[0];
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_EQ(box.title, "URL Error");
    // The box names the tested address and the status text, with CR LF line breaks.
    EXPECT_EQ(box.text,
              "Your Home Page setting returned the following error:\r\n\r\n"
              "http://home.example.org/\r\nRequested resource is not found");
    // The test browser is never gated and never searches.
    EXPECT_TRUE(tester.setHtmlCalls().empty());
}

// The settings must be in place before start(), so the disclaimer title and LOBV are set first.
TEST(PageCompletion, DisclaimerPageLocksTheToolbarUntilAnotherTitleShows) {
    GateUnderTest g;
    g.settings.DISC = "Terms of Use";
    g.settings.LOBV = true;
    g.start();
    const ToolbarButton& back = *g.model.toolbar.button(1);
    const ToolbarButton& home = *g.model.toolbar.button(Toolbar::kHomeButton);
    const ToolbarButton& logOff = *g.model.toolbar.button(Toolbar::kLogOffButton);
    FakeBrowser& tab = g.current();
    tab.setPageTitle("http://www.example.org/terms", "Terms of Use");
    tab.setPageTitle("http://www.example.org/welcome", "Welcome");

    g.follow("http://www.example.org/terms");
    // A page whose title equals DISC disables the address box, leaves back unusable and keeps home
    // enabled.
    EXPECT_FALSE(g.model.addressBox.enabled);
    EXPECT_FALSE(back.enabled && back.visible);
    EXPECT_TRUE(home.enabled);

    // A page with any other title lifts the lock.
    g.follow("http://www.example.org/welcome");
    EXPECT_TRUE(g.model.addressBox.enabled);

    // With a log-off pending, the disclaimer page also disables log-off and clears the pending
    // flag.
    g.shell.logOffPending = true;
    g.follow("http://www.example.org/terms");
    EXPECT_FALSE(g.model.addressBox.enabled);
    EXPECT_FALSE(logOff.enabled);
    EXPECT_FALSE(g.shell.logOffPending);
}

}  // namespace
}  // namespace paloma::gate_test
