/*
 * Checks, table first, the order in which the kiosk navigation gate decides on an address and what
 * it shows or calls on the way. Each GateRow builds a GateUnderTest in Kiosk or Control Mode and
 * applies its Setup, then follows one address. It then checks the decision, the messages shown,
 * the calls made to other subsystems, the navigations the gate caused and whether the address
 * itself loaded. The separate tests after the table check side effects that a row cannot express,
 * such as exit reasons, message boxes, file dialogs, processes, tabs and generated pages.
 */
#include "kiosk/gate/kiosk_navigation_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "kiosk/config/registry_names.h"
#include "kiosk/gate/gate_test_fixture.h"
#include "kiosk/gate/search_templates.h"

namespace paloma::gate_test {
namespace {

using Setup = std::function<void(GateUnderTest&)>;

// Messages are compared whole against what the gate showed, so the text with its CRLF breaks, the
// number and the title must all match exactly.
const Message kBannedUrl{"This page cannot be displayed.\r\n\r\nWeb site address banned.", 3,
                         "Banned URL"};
const Message kBannedFile{"This page cannot be displayed\r\n\r\nFile Type Banned", 3,
                          "Banned File Time"};
const Message kBadLink{
    "The link you have clicked is an e-mail address.\r\n\r\n"
    "You cannot send e-mail from links on this system.",
    3, "Bad Link"};
// Used only by the row where search-on-failure is off, which expects the address to be allowed
// while this message is shown.
const Message kCannotFollow{"Cannot follow link", 4, "URL Error"};

// Home addresses that the "/" rows expect the browser to be sent to; the credit one applies only
// when UCC is set as well.
constexpr const char* kHome = "http://home.example.org/";
constexpr const char* kCreditHome = "http://credit.example.org/";

// The allow-list holds one site.
void allowOnly(GateUnderTest& g) {
    // The filter needs all three settings: the RFSURL flag, a list and the filter switched on.
    // Rows that use none instead show the unfiltered behaviour.
    g.settings.RFSURL = true;
    g.rfs.SetRFSList({"http://www.example.org/*"});
    g.rfs.RFSon(FilterState::On);
}
// Turning SMSG off removes the banned-address and banned-type messages, but the mailto rows still
// expect kBadLink.
void quiet(GateUnderTest& g) {
    g.settings.SMSG = false;
}
// The file-type filter also needs the RFSFILE flag. ".xsl" is listed so that a row can show style
// sheets passing before the file-type test.
void banExe(GateUnderTest& g) {
    g.settings.RFSFILE = true;
    g.rfs.SetBadFiles({".exe", ".xsl"});
}
// Sets whether the media plugin is registered and which suffixes it takes. The rows expect '?' to
// match any single character and expect case to count.
void media(GateUnderTest& g, bool registered, std::vector<std::string> extensions) {
    g.commands.media = {registered, std::move(extensions)};
}
// Both setups are captured by value, so temporary lambdas outlive the call. The first runs before
// the second.
Setup both(Setup first, Setup second) {
    return [first, second](GateUnderTest& g) {
        first(g);
        second(g);
    };
}

// Trailing members default to empty, so a row that gives only name through cancel expects no
// messages, no calls and no navigations.
struct GateRow {
    std::string name;
    AppMode mode;
    std::string address;
    Setup setup;
    bool cancel;
    std::vector<Message> messages = {};
    // Calls to other subsystems, in order.
    std::vector<std::string> calls = {};
    // Addresses the gate made the tab's browser load.
    std::vector<std::string> navigations = {};
};

// Short aliases that keep table rows on one line. none keeps the defaults, under which no URL
// filter is active.
const AppMode K = AppMode::Kiosk;
const AppMode C = AppMode::Control;
const Setup none = [](GateUnderTest&) {};

std::vector<GateRow> gateRows() {
    // Built the same way the gate builds its search, so NameWithoutColonIsSearched, whose address
    // box holds "foo", can compare the navigation exactly.
    const std::string search = SearchTemplates::SearchAddress(4, "foo");
    // Notable expectations: short addresses are counted in characters, so four two-byte characters
    // cancel like "abcd" while five ASCII characters pass. A query after ".exe" keeps the file
    // type from being banned. An unlisted address is refused before any media, feed or plugin
    // hand-off. Case-changed "action:" or "about:" forms are treated as ordinary addresses.
    return {
        // Style sheets and scripts pass before anything else.
        {"StyleSheetInCapitals", K, "http://elsewhere.example.net/site.CSS", allowOnly, false},
        {"ScriptInCapitals", K, "http://elsewhere.example.net/app.JS", allowOnly, false},
        {"XslEvenWhenItsTypeIsBanned", K, "http://elsewhere.example.net/t.xsl",
         both(allowOnly, banExe), false},
        {"ScriptPassesBeforeCommands", C, "about:config.js", allowOnly, false},
        // The allow-list.
        {"ListedAddress", K, "http://www.example.org/page", allowOnly, false},
        {"ListedAddressInCapitals", K, "HTTP://WWW.EXAMPLE.ORG/Page", allowOnly, false},
        {"UnlistedAddress", K, "http://elsewhere.example.net/", allowOnly, true, {kBannedUrl}},
        {"UnlistedAddressQuietly", K, "http://elsewhere.example.net/", both(allowOnly, quiet),
         true},
        {"NoUrlFilter", K, "http://elsewhere.example.net/", none, false},
        // "ftp:" anywhere cancels, and the later tests still run.
        {"FtpInsideQuery", K, "http://www.example.org/?go=ftp://files", allowOnly, true},
        {"FtpThenUnlisted",
         K,
         "http://elsewhere.example.net/?go=FTP:x",
         allowOnly,
         true,
         {kBannedUrl}},
        {"FtpAddress", K, "ftp://files.example.org/", none, true},
        // Kiosk Mode has no command addresses.
        {"AboutConfigInKioskMode", K, "about:config", allowOnly, true, {kBannedUrl}},
        {"AboutConfigInKioskModeQuietly", K, "about:config", both(allowOnly, quiet), true},
        {"AboutConfigInKioskModeUnfiltered", K, "about:config", none, false},
        // "action:" addresses in both modes.
        {"ActionQuitInKioskMode", K, "action:quit", allowOnly, true, {}, {"showAdminLogin"}},
        {"ActionQuitInControlMode", C, "action:quit", allowOnly, true, {}, {"showAdminLogin"}},
        {"ActionQuitInCapitals", K, "Action:Quit", allowOnly, true, {kBannedUrl}},
        {"KeyboardWithoutPlugin", K, "action:showkeyboard=true", allowOnly, true},
        {"KeyboardInCapitalsIsAnAddress",
         K,
         "Action:showkeyboard=true",
         allowOnly,
         true,
         {kBannedUrl}},
        {"SupportToolMissing",
         K,
         "action:helpory",
         allowOnly,
         true,
         {},
         {"renderSupportErrorPage"}},
        {"SupportToolPresent",
         K,
         "action:helpory",
         both(allowOnly,
              [](GateUnderTest& g) {
                  // With the helpory executable present, action:helpory expects the started page
                  // instead of the support error page.
                  g.fakes.files.addDirectory("/opt");
                  g.fakes.files.addDirectory("/opt/helpory");
                  g.fakes.files.addFile("/opt/helpory/helpory", "");
              }),
         true,
         {},
         {"renderSupportStartedPage"}},
        // Short addresses, the home request and the empty address.
        {"OneCharacter", K, "a", none, true},
        {"FourCharacters", K, "abcd", none, true},
        {"FiveCharacters", K, "abcde", none, false},
        {"FourCharactersInEightBytes", K, "\xc3\x9f\xc3\x9f\xc3\x9f\xc3\x9f", none, true},
        {"EmptyIsNoHomeRequest", K, "", none, true},
        {"SlashGoesHome",
         K,
         "/",
         [](GateUnderTest& g) { g.settings.DHP = kHome; },
         true,
         {},
         {},
         {kHome}},
        {"SlashGoesToCreditHome",
         K,
         "/",
         [](GateUnderTest& g) {
             // With UCC on, the row expects "/" to lead to CHP rather than DHP in this fixture's
             // state.
             g.settings.DHP = kHome;
             g.settings.CHP = kCreditHome;
             g.settings.UCC = true;
         },
         true,
         {},
         {},
         {kCreditHome}},
        // E-mail links.
        {"MailtoRefusedEvenQuietly", K, "mailto:someone@example.org", quiet, true, {kBadLink}},
        {"MailtoInCapitals", K, "MAILTO:someone@example.org", none, true, {kBadLink}},
        {"MailtoOpensMailPanel",
         K,
         "mailto:someone@example.org?subject=Hi",
         [](GateUnderTest& g) { g.settings.MFL = true; },
         true,
         {},
         {"fillMailPanel mailto:someone@example.org?subject=Hi"}},
        // about:blank passes, as typed and after normalising.
        {"AboutBlank", K, "about:blank", allowOnly, false},
        {"AboutBlankInCapitals", K, "ABOUT:BLANK", allowOnly, false},
        // Banned file types come before the allow-list.
        {"BannedTypeBeforeAllowList",
         K,
         "http://elsewhere.example.net/setup.exe",
         both(allowOnly, banExe),
         true,
         {kBannedFile}},
        {"BannedTypeInCapitals",
         K,
         "http://www.example.org/SETUP.EXE",
         both(allowOnly, banExe),
         true,
         {kBannedFile}},
        {"BannedTypeQuietly", K, "http://www.example.org/setup.exe", both(banExe, quiet), true},
        {"QueryAfterBannedType", K, "http://www.example.org/setup.exe?x=1", both(allowOnly, banExe),
         false},
        {"FileTypesNotFiltered", K, "http://www.example.org/setup.exe",
         [](GateUnderTest& g) { g.rfs.SetBadFiles({".exe"}); }, false},
        // Scripts.
        {"WindowCloseOnFirstTabGoesToAllowList",
         K,
         "javascript:window.close()",
         allowOnly,
         true,
         {kBannedUrl}},
        {"JavascriptInMixedCase", K, "JavaScript:alert(1)", allowOnly, true, {kBannedUrl}},
        {"JavascriptUnfiltered", K, "javascript:void(0)", none, false},
        {"JavascriptAfterBlanks", K, "  javascript:alert(1)", allowOnly, true, {kBannedUrl}},
        {"JavascriptWithTab", K, "java\tscript:alert(1)", allowOnly, true, {kBannedUrl}},
        {"NameWithoutColonIsSearched",
         K,
         "javascriptfoo",
         [](GateUnderTest& g) { g.model.addressBox.text = "foo"; },
         true,
         {},
         {},
         {search}},
        {"NameWithoutColonWithoutSearch",
         K,
         "javascriptfoo",
         [](GateUnderTest& g) { g.settings.SFA = false; },
         false,
         {kCannotFollow}},
        // Media hand-off.
        {"MediaToPlugin",
         K,
         "http://www.example.org/song.mp3",
         [](GateUnderTest& g) { media(g, true, {".mp3"}); },
         true,
         {},
         {"playMedia http://www.example.org/song.mp3"}},
        {"MediaGetsNormalisedAddress",
         K,
         "www.example.org/song.mp3",
         [](GateUnderTest& g) { media(g, true, {".mp3"}); },
         true,
         {},
         {"playMedia http://www.example.org/song.mp3"}},
        {"MediaWithoutPlugin", K, "http://www.example.org/song.mp3",
         [](GateUnderTest& g) { media(g, false, {".mp3"}); }, true},
        {"MediaSuffixWithWildcard",
         K,
         "http://www.example.org/clip.mp4",
         [](GateUnderTest& g) {
             // ".mp?" is expected to match ".mp4", with '?' taken as one character.
             media(g, true, {".wav", ".mp?"});
         },
         true,
         {},
         {"playMedia http://www.example.org/clip.mp4"}},
        {"MediaSuffixComparedAsWritten", K, "http://www.example.org/SONG.MP3",
         [](GateUnderTest& g) { media(g, true, {".mp3"}); }, false},
        {"UnlistedMediaNeverReachesPlugin",
         K,
         "http://elsewhere.example.net/song.mp3",
         both(allowOnly, [](GateUnderTest& g) { media(g, true, {".mp3"}); }),
         true,
         {kBannedUrl}},
        // News feeds.
        {"FeedWithoutText",
         K,
         "http://www.example.org/news.xml",
         none,
         true,
         {},
         {"stopFeedTransfer", "fetchFeed http://www.example.org/news.xml"}},
        {"FeedRendered",
         K,
         "http://www.example.org/news.RSS",
         [](GateUnderTest& g) { g.commands.feedText = "<rss/>"; },
         true,
         {},
         {"stopFeedTransfer", "fetchFeed http://www.example.org/news.RSS",
          "renderFeed <rss/> http://www.example.org/news.RSS"}},
        {"UnlistedFeedNotFetched",
         K,
         "http://elsewhere.example.net/news.xml",
         allowOnly,
         true,
         {kBannedUrl}},
        // Bad input decides by the same steps.
        {"ControlCharacters", K, std::string("http://www.example.org/\x01\x7f\r\n", 27), allowOnly,
         false},
        {"NonAscii", K,
         "http://www.example.org/stra\xc3\x9f"
         "e",
         allowOnly, false},
        {"ThousandsOfCharacters", K, std::string(5000, 'a'), allowOnly, true, {kBannedUrl}},
        // Control Mode commands, each stopping before any filter.
        {"Config", C, "about:config", allowOnly, true, {}, {"renderSettingsPage"}},
        {"Smtp", C, "about:SMTP", allowOnly, true, {}, {"showMailSettings"}},
        {"ScreenSaver", C, "about:ScrSvr", allowOnly, true, {}, {"showIdleSettings not used"}},
        {"ScreenSaverWithSystemSettings",
         C,
         "about:ScrSvr",
         [](GateUnderTest& g) {
             // Writing UseWindowsScr as "1" changes the showIdleSettings argument from "not used"
             // to "used". No allow-list is set, and Control Mode commands are expected to run
             // before any filter.
             g.registry.WriteAppValue(kRegistryCompany, kRegistryApplication2, "UseWindowsScr",
                                      "1");
         },
         true,
         {},
         {"showIdleSettings used"}},
        {"Plugins", C, "about:plugins", allowOnly, true, {}, {"showPluginManager"}},
        {"FindMessenger", C, "about:FindIMApp", allowOnly, true, {}, {"showMessengerFinder"}},
        {"Reset", C, "about:reset", allowOnly, true, {}, {"resetSettingsPage"}},
        {"Apply", C, "about:apply", allowOnly, true, {}, {"applySettingsPage"}},
        {"ApplyFeeds",
         C,
         "about:applyrss",
         allowOnly,
         true,
         {},
         {"writeFeedList", "renderSettingsPage"},
         {"about:config"}},
        {"Learn", C, "about:learn", allowOnly, true, {}, {"showLearnModeWindow"}},
        {"RfsManager", C, "about:rfs", allowOnly, true, {}, {"showRfsManager"}},
        {"Quit", C, "about:quit", allowOnly, true, {}, {"quit"}},
        {"FeedManager", C, "about:rss", allowOnly, true, {}, {"showFeedManager"}},
        {"AdminChange", C, "about:adminchange", allowOnly, true, {}, {"showAdminCredentials"}},
        {"FindUrlList", C, "about:FindURLRFS", allowOnly, true},
        {"FindFileTypeList", C, "about:FindFilesRFS", allowOnly, true},
        {"SystemInfo", C, "about:system", allowOnly, true, {}, {"renderSystemInfoPage"}},
        {"SupportToolInControlMode",
         C,
         "action:helpory",
         allowOnly,
         true,
         {},
         {"renderSupportErrorPage"}},
        {"CommandInOtherCapitals", C, "About:Config", allowOnly, true, {kBannedUrl}},
        {"CommandInOtherCapitalsUnfiltered", C, "About:Config", none, false},
        {"UnknownAboutAddress", C, "about:settings", allowOnly, true, {kBannedUrl}},
    };
}

// Makes failure output name the row instead of dumping the whole struct.
void PrintTo(const GateRow& row, std::ostream* os) {
    *os << row.name;
}

// The calls the gate made; page completion's own calls of loaded pages are
// left out.
std::vector<std::string> gateCalls(const GateUnderTest& g) {
    // rfind at position 0 is a prefix test. PageCompletion::DocumentComplete issues the
    // checkRawFeed calls for pages that finish loading, so dropping them leaves only the calls the
    // gate itself made.
    std::vector<std::string> calls;
    for (const std::string& call : g.commands.calls) {
        if (call.rfind("checkRawFeed ", 0) != 0) calls.push_back(call);
    }
    return calls;
}

class GateOrder : public testing::TestWithParam<GateRow> {};

TEST_P(GateOrder, DecidesAndShows) {
    const GateRow& row = GetParam();
    // start runs before setup, so the settings written by setup are the ones in force at follow.
    // Navigations made during start are excluded through the counts taken next.
    GateUnderTest g(row.mode);
    g.start();
    row.setup(g);
    // Baselines, so that only the navigations and loads caused by this follow are compared.
    const std::size_t navigationsBefore = g.current().navigations().size();
    const std::size_t loadsBefore = g.current().loads().size();
    // The browser is taken before follow, so the checks look at the tab that received the address
    // even if the current tab changes.
    FakeBrowser& browser = g.current();

    const NavigationDecision decision = g.follow(row.address);

    EXPECT_EQ(decision == NavigationDecision::Cancel, row.cancel);
    EXPECT_EQ(g.messages.shown, row.messages);
    EXPECT_EQ(gateCalls(g), row.calls);
    // Slices the navigation list from the baseline to its end.
    const std::vector<std::string> navigations(
        browser.navigations().begin() + static_cast<std::ptrdiff_t>(navigationsBefore),
        browser.navigations().end());
    EXPECT_EQ(navigations, row.navigations);
    // What loads is the address as requested, never the gate's working copy;
    // a cancelled address never loads.
    const std::vector<std::string>& loads = browser.loads();
    const bool loaded = std::find(loads.begin() + static_cast<std::ptrdiff_t>(loadsBefore),
                                  loads.end(), row.address) != loads.end();
    EXPECT_EQ(loaded, !row.cancel);
}

// The row names become the test names, so each must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, GateOrder, testing::ValuesIn(gateRows()),
                         [](const testing::TestParamInfo<GateRow>& info) {
                             return info.param.name;
                         });

// Checks that the exit reason is set and that "quit" is the only gate call.
TEST(Gate, QuitSetsTheExitReasonBeforeAskingTheProgramToStop) {
    GateUnderTest g(AppMode::Control);
    g.start();
    g.follow("about:quit");
    EXPECT_EQ(g.kiosk.exitReason, ExitReason::SettingsPanelQuit);
    EXPECT_EQ(gateCalls(g), std::vector<std::string>{"quit"});
}

TEST(Gate, ConfigShowsItsCommandInTheAddressBar) {
    GateUnderTest g(AppMode::Control);
    g.start();
    g.follow("about:config");
    EXPECT_EQ(g.model.addressBox.text, "about:config");
}

// Expects one Information box with the exact CRLF text, plus a tab-prefixed line in the boot log.
TEST(Gate, LearnModeTellsTheAdministratorAndLogs) {
    GateUnderTest g(AppMode::Control);
    g.start();
    g.follow("about:learn");

    EXPECT_TRUE(g.kiosk.learnMode);
    ASSERT_EQ(g.fakes.messageBoxes.calls().size(), 1u);
    const MessageBoxCall& box = g.fakes.messageBoxes.calls()[0];
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(box.title, "Learn Mode");
    EXPECT_EQ(box.text,
              "To use Learn Mode, open your home page and navigate around the webs sites\r\n"
              "you want users to be able to view.  After each navigation the Learn Mode\r\n"
              "window will collect all the links in the page so that you can add them\r\n"
              "to your RFS list.");
    EXPECT_NE(g.bootLog().find("\tok: Learn mode started\r\n"), std::string::npos);
}

// Each address is followed twice: first with a path queued as the dialog's answer, then with the
// dialog cancelled. Answers are queued before follow because the dialog takes its answer during
// follow.
TEST(Gate, RfsFileDialogsFillTheirSettingsField) {
    struct Case {
        std::string address;
        std::string field;
    };
    for (const Case& c :
         {Case{"about:FindURLRFS", "URLPATH"}, Case{"about:FindFilesRFS", "FILEPATH"}}) {
        SCOPED_TRACE(c.address);
        GateUnderTest g(AppMode::Control);
        g.start();
        // The preset value does not count as a write, and the dialog is expected to start in
        // "/opt/paloma" regardless of it.
        g.current().setField(c.field, "URLs.rfs");
        g.fakes.fileDialogs.queueAnswer("/opt/paloma/lists/kiosk.rfs");
        g.follow(c.address);
        // std::nullopt stands for the cancelled dialog, which is expected to leave the field
        // alone.
        g.fakes.fileDialogs.queueAnswer(std::nullopt);
        g.follow(c.address);

        ASSERT_EQ(g.fakes.fileDialogs.calls().size(), 2u);
        const FileDialogRequest& request = g.fakes.fileDialogs.calls()[0].request;
        EXPECT_EQ(request.title, "Select RFS File");
        EXPECT_EQ(request.filter, "Reverse Filter (*.rfs)|*rfs|");
        EXPECT_EQ(request.initialPath, "/opt/paloma");
        // The cancelled dialog changed nothing.
        using Write = std::pair<std::string, std::string>;
        // Exactly one write is expected: the path from the first, answered dialog.
        EXPECT_EQ(g.current().fieldWrites(),
                  (std::vector<Write>{{c.field, "/opt/paloma/lists/kiosk.rfs"}}));
    }
}

// The plugin is registered only after start. "TRUE" opens the panel, any other value except
// "false" leaves it as it was, and "false" closes it.
TEST(Gate, KeyboardRequestsOpenAndCloseThePanel) {
    GateUnderTest g;
    g.start();
    g.shell.plugins.keyboardPluginRegistered = true;

    g.follow("action:showkeyboard=TRUE");
    EXPECT_TRUE(g.model.keyboardPanel.visible);
    g.follow("action:showkeyboard=other");
    EXPECT_TRUE(g.model.keyboardPanel.visible);
    g.follow("action:showkeyboard=false");
    EXPECT_FALSE(g.model.keyboardPanel.visible);
}

// The first run is expected to start the tool minimised. After failStartsOf, the second run's
// start fails, and gateCalls collects both pages in order.
TEST(Gate, SupportToolStartsMinimisedAndAFailedStartShowsTheErrorPage) {
    GateUnderTest g;
    g.start();
    g.fakes.files.addDirectory("/opt");
    g.fakes.files.addDirectory("/opt/helpory");
    g.fakes.files.addFile("/opt/helpory/helpory", "");

    g.follow("action:helpory");
    ASSERT_EQ(g.fakes.processes.starts().size(), 1u);
    EXPECT_EQ(g.fakes.processes.starts()[0].program, "/opt/helpory/helpory");
    EXPECT_EQ(g.fakes.processes.starts()[0].show, WindowShow::Minimised);

    g.fakes.processes.failStartsOf("/opt/helpory/helpory");
    g.follow("action:helpory");
    EXPECT_EQ(gateCalls(g),
              (std::vector<std::string>{"renderSupportStartedPage", "renderSupportErrorPage"}));
}

TEST(Gate, WindowCloseLinkClosesASecondTab) {
    GateUnderTest g;
    g.start();
    // Opening a second tab from browser 1 makes the window.close() link close that tab without any
    // message. On a single tab the same address goes to the allow-list instead.
    g.browser(1).fireNewWindow();
    ASSERT_EQ(g.tabs.TabMap().size(), 2u);

    EXPECT_EQ(g.follow("javascript:window.close()"), NavigationDecision::Cancel);
    EXPECT_EQ(g.tabs.TabMap().size(), 1u);
    EXPECT_TRUE(g.messages.shown.empty());
}

// The dialog mode is expected to follow each address: shown for one containing "alert" in any
// case, silent otherwise, and reset on the next follow.
TEST(Gate, ScriptDialogsOnlyForAlertAddresses) {
    GateUnderTest g;
    g.start();
    g.follow("http://www.example.org/ALERT.html");
    EXPECT_EQ(g.current().scriptDialogs(), ScriptDialogs::Shown);
    g.follow("http://www.example.org/page.html");
    EXPECT_EQ(g.current().scriptDialogs(), ScriptDialogs::Silent);
}

TEST(Gate, EveryRunClearsTheFeedPageFlag) {
    GateUnderTest g;
    g.start();
    g.state.feedPage = true;
    // The flag is expected to be cleared even though the ftp address is cancelled.
    g.follow("ftp://files.example.org/");
    EXPECT_FALSE(g.state.feedPage);
}

// The searching page is expected exactly once through setHtml. The search navigation then carries
// the address box text as it stands, markup included.
TEST(Gate, UnfollowableLinkShowsTheSearchingPageFirst) {
    GateUnderTest g;
    g.start();
    g.model.addressBox.text = "<b>foo</b>";
    g.follow("javascriptfoo");

    ASSERT_EQ(g.current().setHtmlCalls().size(), 1u);
    EXPECT_NE(g.current().setHtmlCalls()[0].html.find(">Searching...<"), std::string::npos);
    EXPECT_EQ(g.current().navigations().back(), SearchTemplates::SearchAddress(4, "<b>foo</b>"));
}

TEST(Gate, UnreachableFeedShowsTheFeedErrorPage) {
    GateUnderTest g;
    g.start();
    // Feed text of "INET_ERROR" is expected to produce the feed error page instead of a rendered
    // feed.
    g.commands.feedText = "INET_ERROR";
    g.follow("http://www.example.org/news.xml");

    EXPECT_EQ(g.current().title(), "News Feed Error");
    const std::string& html = g.current().setHtmlCalls().back().html;
    EXPECT_NE(html.find("<b>Unable to display messages for this news feed.</b>"),
              std::string::npos);
    EXPECT_NE(html.find("file:///opt/paloma/news.jpg"), std::string::npos);
    EXPECT_EQ(g.model.loadingLabel.text, "Done.");
}

// Element 0 is decided on directly, bypassing follow. runPending flushes deferred work, so the
// empty message list also rules out a message queued for later.
TEST(Gate, TemplateBrowserIsNeverGated) {
    GateUnderTest g;
    g.start();
    g.settings.RFSURL = true;
    g.rfs.SetRFSList({"http://www.example.org/*"});
    g.rfs.RFSon(FilterState::On);
    NavigationRequest request;
    request.url = "http://elsewhere.example.net/";
    // An address the allow-list would refuse is still expected to be allowed for the template
    // browser.
    EXPECT_EQ(g.gate.decide(0, request), NavigationDecision::Allow);
    g.fakes.timers.runPending();
    EXPECT_TRUE(g.messages.shown.empty());
}

}  // namespace
}  // namespace paloma::gate_test
