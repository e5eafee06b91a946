/*
 * Tests AddressBar through the shared shell fixture, which records navigations, written pages,
 * message boxes, log events and hook calls. A table of typed inputs drives GoToAddress. For each
 * row it checks where the current tab was sent, the box text afterwards, the message box title and
 * the last log line. Separate tests cover the mail panel, the Bad URL text, escaping on the search
 * page, the case with no search engine, tool tips, focus and selection, the history list and the
 * mirror box.
 */
#include "kiosk/shell/address_bar.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_fixture.h"

namespace paloma {
namespace {

using shell_test::ShellUnderTest;

// This marker goes in the navigation column: the row then expects the search page and a search
// navigation instead of a literal address.
constexpr const char* kSearching = "Searching";

// One GoToAddress input and what it should leave behind; an empty string means no navigation, no
// message title or no log line.
struct GoRow {
    const char* name;
    const char* typed;
    // This is copied into the settings before the shell starts; only the e-mail rows depend on it.
    bool MFA;
    // What the current tab is sent to; kSearching for the search page.
    const char* navigation;
    const char* boxAfter;  // the tab shows the address it navigates to
    const char* messageTitle;
    const char* logLine;
};

class GoToAddressRules : public testing::TestWithParam<GoRow> {};

TEST_P(GoToAddressRules, RefuseRewriteOrSearch) {
    const GoRow& row = GetParam();
    KioskSettings settings;
    settings.MFA = row.MFA;
    settings.ABSE = 2;
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();
    // Only navigations made after start() count.
    const std::size_t navigationsBefore = shell.current().navigations().size();

    shell.addressBar.SetText(row.typed);
    shell.addressBar.GoToAddress();

    const std::vector<std::string>& navigations = shell.current().navigations();
    const std::string navigated =
        navigations.size() > navigationsBefore ? navigations.back() : std::string();
    if (std::string(row.navigation) == kSearching) {
        // Exactly one written page must hold the typed text between escaped quotes; the search
        // rows contain no characters that escaping would change.
        ASSERT_EQ(shell.current().setHtmlCalls().size(), 1u);
        EXPECT_NE(shell.current().setHtmlCalls()[0].html.find(std::string("Searching for &quot;") +
                                                              row.typed + "&quot;..."),
                  std::string::npos);
        EXPECT_EQ(navigated, std::string("http://search2.test/?q=") + row.typed);
    } else {
        // Rows that are not searches must not write a page at all.
        EXPECT_TRUE(shell.current().setHtmlCalls().empty());
        EXPECT_EQ(navigated, row.navigation);
    }
    EXPECT_EQ(shell.model.addressBox.text, row.boxAfter);
    EXPECT_EQ(shell.messageBox.state().title, row.messageTitle);
    // This is compared with the last log event, or with the empty string when nothing was logged.
    EXPECT_EQ(shell.log.events.empty() ? "" : shell.log.events.back(), row.logLine);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GoToAddressRules,
    testing::Values(
        GoRow{"Empty", "", false, "", "", "", ""},
        GoRow{"Script", "javascript:alert(1)", false, "", "javascript:alert(1)", "", ""},
        GoRow{"ScriptMixedCase", "JavaScript:alert(1)", false, "", "JavaScript:alert(1)", "", ""},
        GoRow{"MailWithoutMFA", "jo@example.com", false, "", "jo@example.com", "Bad URL", ""},
        GoRow{"MailWithMFA", "jo@example.com", true, "", "jo@example.com", "", ""},
        GoRow{"Quit", "action:quit", false, kSearching, "http://search2.test/?q=action:quit", "",
              "?? Log In from address bar"},
        GoRow{"QuitMixedCase", "ACTION:Quit", false, kSearching,
              "http://search2.test/?q=ACTION:Quit", "", "?? Log In from address bar"},
        GoRow{"QuitWithMore", "action:quitnow", false, "http://action:quitnow",
              "http://action:quitnow", "", ""},
        GoRow{"ShowKeyboard", "Action:ShowKeyboard=TRUE", false, kSearching,
              "http://search2.test/?q=Action:ShowKeyboard=TRUE", "",
              "?? keyboard from address bar"},
        GoRow{"FileAddress", "file:///etc/hosts", false, "http://file:///etc/hosts",
              "http://file:///etc/hosts", "", ""},
        GoRow{"HostWithPort", "localhost:8080", false, "http://localhost:8080",
              "http://localhost:8080", "", ""},
        GoRow{"Secure", "https://example.com/", false, "https://example.com/",
              "https://example.com/", "", ""},
        GoRow{"UpperCaseHttp", "HTTP://example.com/", false, "HTTP://example.com/",
              "HTTP://example.com/", "", ""},
        GoRow{"NameWithoutColon", "example.com", false, "example.com", "example.com", "", ""},
        GoRow{"About", "about:config", false, "about:config", "about:config", "", ""},
        GoRow{"HttpBeforeAbout", "http://about:config", false, "about:config", "about:config", "",
              ""},
        GoRow{"EveryHttpRemoved", "http://about:http://x", false, "about:x", "about:x", "", ""}),
    [](const testing::TestParamInfo<GoRow>& info) { return info.param.name; });

// With MFA set, the address reaches the mail panel hook as a mailto: address and the panel is
// shown.
TEST(AddressBar, TypedMailAddressOpensTheMailPanelWhenAllowed) {
    KioskSettings settings;
    settings.MFA = true;
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();

    shell.addressBar.SetText("jo@example.com");
    shell.addressBar.GoToAddress();

    EXPECT_TRUE(shell.model.mailPanel.visible);
    EXPECT_EQ(shell.hooks.calls, std::vector<std::string>{"fillMailPanel mailto:jo@example.com"});
}

// With default settings the e-mail address brings up the Bad URL box with picture 3 and the text
// of AddressBar::kBadUrlText.
TEST(AddressBar, TypedMailAddressIsRefusedWithTheBadUrlBox) {
    ShellUnderTest shell;
    shell.start();

    shell.addressBar.SetText("jo@example.com");
    shell.addressBar.GoToAddress();

    EXPECT_EQ(shell.messageBox.state().text,
              "The address you have entered is an e-mail address.  You cannot use e-mail "
              "addresses on this system.\r\n\r\nPlease change the address and try again.");
    EXPECT_EQ(shell.messageBox.state().picture, 3);
}

TEST(AddressBar, SearchPageEscapesTheTypedText) {
    ShellUnderTest shell;
    shell.start();

    // Extra text after action:quit means it is no command, so it is prefixed and navigated without
    // a search page.
    shell.addressBar.SetText("action:quit<script>");
    shell.addressBar.GoToAddress();
    EXPECT_TRUE(shell.current().setHtmlCalls().empty());  // not exactly "action:quit"

    // The keyboard command is a prefix match, so this is searched for and its angle brackets
    // appear escaped in the page.
    shell.addressBar.SetText("action:showkeyboard<b>");
    shell.addressBar.GoToAddress();
    ASSERT_EQ(shell.current().setHtmlCalls().size(), 1u);
    EXPECT_NE(shell.current().setHtmlCalls()[0].html.find("action:showkeyboard&lt;b&gt;"),
              std::string::npos);
}

TEST(AddressBar, WithoutASearchEngineTheCommandIsOnlyLogged) {
    ShellUnderTest shell;
    shell.start();
    // A default ShellHooks builds no search address, so GoToAddress logs the command and the
    // navigation count stays the same.
    ShellHooks none;
    AddressBar bar(
        {shell.context, shell.model, shell.tabs, shell.window, shell.messageBox, shell.log, none});
    const std::size_t before = shell.current().navigations().size();

    bar.SetText("action:quit");
    bar.GoToAddress();

    EXPECT_EQ(shell.current().navigations().size(), before);
    EXPECT_EQ(shell.log.events, std::vector<std::string>{"?? Log In from address bar"});
}

TEST(AddressBar, ToolTipsFollowTheText) {
    ShellUnderTest shell;
    shell.start();
    // Before any text is set, the label carries its starting tip.
    EXPECT_EQ(shell.model.goLabel.toolTip, "Go To Address");

    shell.addressBar.SetText("example.com");

    EXPECT_EQ(shell.model.goLabel.toolTip, "Go To: example.com");
    EXPECT_EQ(shell.model.goPicture.toolTip, "Go To: example.com");
}

TEST(AddressBar, FocusMakesItTheTargetAndSelectsAllUnlessTheKeyboardIsOpen) {
    ShellUnderTest shell;
    shell.start();
    shell.addressBar.SetText("example.com");
    // The target is moved elsewhere first, so the check after Focus shows that Focus set it.
    shell.window.SetKeyboardTarget({KeyboardTarget::Kind::TabBrowser, 1});

    shell.addressBar.Focus();
    EXPECT_EQ(shell.model.keyboardTarget, (KeyboardTarget{KeyboardTarget::Kind::AddressBox, 0}));
    EXPECT_EQ(shell.model.addressSelection, (TextSelection{0, 11}));

    // With the keyboard shown, Focus keeps this caret instead of selecting everything.
    shell.addressBar.SetSelection({4, 0});
    shell.window.ShowKeyboardPanel(PanelVisibility::Shown);
    shell.addressBar.Focus();
    EXPECT_EQ(shell.model.addressSelection, (TextSelection{4, 0}));
}

TEST(AddressBar, ChoosingFromTheHistoryOnlyFillsTheBox) {
    ShellUnderTest shell;
    shell.start();
    shell.hooks.history = {"http://newest/", "http://older/"};
    const std::size_t before = shell.current().navigations().size();

    shell.addressBar.RefreshHistory();
    // Index 2 is past the end of the two-entry list and is ignored, so the box keeps the entry at
    // index 1.
    shell.addressBar.ChooseHistoryEntry(1);
    shell.addressBar.ChooseHistoryEntry(2);

    EXPECT_EQ(shell.model.addressHistory, shell.hooks.history);
    EXPECT_EQ(shell.model.addressBox.text, "http://older/");
    EXPECT_EQ(shell.current().navigations().size(), before);
}

TEST(AddressBar, MirrorBoxChangesReachTheAddressBoxOnlyWhileMirroring) {
    ShellUnderTest shell;
    shell.start();
    shell.addressBar.SetText("typed");

    // Mirroring is still off here, so the address box keeps "typed".
    shell.addressBar.SetMirrorText("http://completed/");
    EXPECT_EQ(shell.model.addressBox.text, "typed");

    // One stroke turns mirroring on; after it, mirror changes reach the box.
    shell.addressBar.TypeThroughMirror({KeyInput::Kind::Text, "!"});
    shell.addressBar.SetMirrorText("http://completed/");
    EXPECT_EQ(shell.model.addressBox.text, "http://completed/");
}

}  // namespace
}  // namespace paloma
