/*
 * Tests for BrowserTabs, run against ShellUnderTest, which wires fake browsers, timers, a message
 * box, hooks and the main window model around one BrowserTabs. Each test starts the shell, so the
 * hidden template is element 0 and the first tab is element 1, and then drives it through fake
 * browser events, toolbar clicks or direct calls. Each test then checks the tab map, the model the
 * views read and the calls the fakes recorded. Browsers that are closed stay alive until the fake
 * timers run their pending work, so tests that check destruction call runPending first.
 */
#include "kiosk/shell/browser_tabs.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_fixture.h"

namespace paloma {
namespace {

using shell_test::ShellUnderTest;

// Kiosk mode is the default, and the shell is started in the constructor, so every test begins
// with exactly one tab on element 1.
class Tabs : public testing::Test {
protected:
    explicit Tabs(AppMode mode = AppMode::Kiosk) : shell(mode) { shell.start(); }

    // Opens windows from the current tab until `count` tabs are open.
    void openTabs(int count) {
        // Each opened window appends one tab, which ends the loop. `count` must not exceed
        // BrowserTabs::kMaxTabs: refused windows add no tab, so the loop would never end.
        while (static_cast<int>(shell.tabs.TabMap().size()) < count) {
            shell.openWindowFrom(shell.tabs.currentElement());
        }
    }
    // Captions are collected in the model's tab order, which matches the order of TabMap.
    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (const TabState& tab : shell.model.tabs)
            result.push_back(tab.caption);
        return result;
    }

    ShellUnderTest shell;
};

// Start-up leaves the template on element 0, the only tab on element 1 showing about:blank, and
// close disabled because the first tab can never be closed.
TEST_F(Tabs, StartWithTheFirstTabOnBrowserOne) {
    EXPECT_EQ(shell.tabs.TabMap(), std::vector<int>{1});
    EXPECT_EQ(shell.tabs.CurrentTab(), 1);
    EXPECT_EQ(shell.model.tabs.size(), 1u);
    EXPECT_FALSE(shell.model.closeTab.enabled);
    EXPECT_EQ(shell.model.closeTab.text, "close tab");
    EXPECT_TRUE(shell.browser(1).isVisible());
    EXPECT_EQ(shell.browser(1).navigations(), std::vector<std::string>{"about:blank"});
    EXPECT_EQ(shell.browser(0).role(), BrowserRole::Template);
    EXPECT_EQ(shell.browser(1).role(), BrowserRole::Tab);
}

// A window opened from tab 1 becomes a new last tab. It is selected at once, and it takes the
// geometry of the browser it replaces on screen.
TEST_F(Tabs, NewWindowBecomesTheSelectedLastTab) {
    FakeBrowser* opened = shell.openWindowFrom(1);

    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, &shell.browser(2));
    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.tabs.CurrentTab(), 2);
    EXPECT_EQ(shell.model.selectedTab, 2);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(shell.browser(1).isVisible());
    EXPECT_EQ(opened->geometry(), shell.browser(1).geometry());
    EXPECT_TRUE(shell.model.closeTab.enabled);
}

// Element numbers are never reused. After the tab at position 2 (element 2) closes, the map is {1,
// 3, 4}, so the next tab gets element 5 at position 4, not element 2.
TEST_F(Tabs, NewTabAfterAClosedOneTakesTheNextElementNumber) {
    openTabs(4);
    shell.tabs.SelectTab(2);
    shell.tabs.CloseCurrentTab();
    ASSERT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 3, 4}));

    shell.window.ClickToolbarKey("New Tab");

    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(shell.tabs.CurrentTab(), 4);
    EXPECT_EQ(shell.browser(5).navigations(), std::vector<std::string>{"about:blank"});
}

// The page in the third tab closes its own window. Only that tab goes, and selection falls back to
// position 2. Its browser waits in the graveyard until the pending timer fires after the event
// returns.
TEST_F(Tabs, PageInTheThirdTabClosingItsWindowClosesExactlyThatTab) {
    openTabs(3);
    FakeBrowser* third = &shell.browser(3);
    third->fireTitleChanged("Third");

    third->fireWindowClosing();

    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.tabs.CurrentTab(), 2);
    EXPECT_EQ(shell.model.tabs.size(), 2u);
    EXPECT_TRUE(shell.browser(2).isVisible());
    // The browser lives until its own event has returned.
    EXPECT_TRUE(shell.isAlive(third));
    shell.timers.runPending();
    EXPECT_FALSE(shell.isAlive(third));
}

// Both the toolbar path and the page's own window-close path are refused for position 1. Each
// shows the same modal message box, which the view records once.
TEST_F(Tabs, FirstTabCannotBeClosed) {
    openTabs(2);
    shell.tabs.SelectTab(1);

    shell.tabs.CloseCurrentTab();
    shell.browser(1).fireWindowClosing();

    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.messageBox.state().text, "You cannot close this tab.");
    EXPECT_EQ(shell.messageBox.state().title, "Cannot Close Tab");
    EXPECT_EQ(shell.messageBox.state().picture, 7);
    EXPECT_EQ(shell.messageBoxView.calls, std::vector<std::string>{"modal"});
}

// The caption doubles "&" for the tab strip. The open tool tip keeps the raw title, while the
// close tool tip is built from the caption.
TEST_F(Tabs, TitleWithAnAmpersandShowsItInCaptionAndToolTips) {
    openTabs(2);

    shell.browser(2).fireTitleChanged("Fish & Chips");

    EXPECT_EQ(captions(), (std::vector<std::string>{"about:blank", "Fish && Chips"}));
    EXPECT_EQ(shell.model.tabs[1].toolTip, "Open: Fish & Chips");
    EXPECT_EQ(shell.model.closeTab.toolTip, "Close: Fish && Chips");
}

// The change signal must fire only after both the caption and the selection are updated, so a view
// that re-reads the model on notification sees the final strip.
TEST_F(Tabs, ViewSeesTheNewTabStripWhenItIsNotified) {
    std::vector<std::string> shownCaptions;
    int shownSelection = 0;
    shell.model.changed.connect([&] {
        shownCaptions = captions();
        shownSelection = shell.model.selectedTab;
    });

    shell.openWindowFrom(1)->fireTitleChanged("Second");

    EXPECT_EQ(shownCaptions, (std::vector<std::string>{"about:blank", "Second"}));
    EXPECT_EQ(shownSelection, 2);
}

// For a page written with setHtml, the address box shows its title instead of its placeholder
// address. Switching tabs hides every other browser and enables close only away from position 1.
TEST_F(Tabs, TabSwitchShowsOnlyTheSelectedBrowserAndItsAddress) {
    openTabs(3);
    shell.browser(1).navigate("http://first/");
    shell.browser(2).setHtml("<title>Kiosk Page</title>", "http:///");

    shell.tabs.SelectTab(1);
    EXPECT_EQ(shell.model.addressBox.text, "http://first/");
    EXPECT_FALSE(shell.model.closeTab.enabled);

    shell.tabs.SelectTab(2);
    EXPECT_EQ(shell.model.addressBox.text, "Kiosk Page");
    EXPECT_TRUE(shell.model.closeTab.enabled);
    EXPECT_FALSE(shell.browser(1).isVisible());
    EXPECT_TRUE(shell.browser(2).isVisible());
    EXPECT_FALSE(shell.browser(3).isVisible());
}

// One row per mode, giving whether browsers in that mode allow context menus.
struct CustomiserRow {
    AppMode mode;
    bool contextMenu;
};

class Customiser : public testing::TestWithParam<CustomiserRow> {};

// Every browser, including the template, must disable Ctrl accelerators for exactly the letter and
// digit keys and leave all other codes below 128 enabled.
TEST_P(Customiser, AllowsContextMenusOnlyInControlModeAndNoCtrlKeys) {
    ShellUnderTest shell(GetParam().mode);
    shell.start();
    shell.openWindowFrom(1);

    for (int element : {0, 1, 2}) {
        const FakeBrowser& browser = shell.browser(element);
        EXPECT_EQ(browser.contextMenuEnabled(), GetParam().contextMenu);
        for (int code = 0; code < 128; ++code) {
            // These are the ASCII ranges for the digits and for the upper-case and lower-case
            // letters.
            const bool letterOrDigit = (code >= 48 && code <= 57) || (code >= 65 && code <= 90) ||
                                       (code >= 97 && code <= 122);
            EXPECT_EQ(browser.isCtrlAcceleratorEnabled(code), !letterOrDigit) << code;
        }
    }
}

// Names the instances ControlMode and KioskMode, so a failing row is identified by its mode.
INSTANTIATE_TEST_SUITE_P(Modes, Customiser,
                         testing::Values(CustomiserRow{AppMode::Kiosk, false},
                                         CustomiserRow{AppMode::Control, true}),
                         [](const testing::TestParamInfo<CustomiserRow>& info) {
                             return info.param.mode == AppMode::Control ? "ControlMode"
                                                                        : "KioskMode";
                         });

// UCC and the credit state are inputs, `title` is the page title fired, and sentHome says whether
// the page should navigate to the DHP address.
struct CreditTitleRow {
    bool UCC;
    bool creditAboveZero;
    const char* title;
    bool sentHome;
};

class InsertCreditTitle : public testing::TestWithParam<CreditTitleRow> {};

// Only a title exactly equal to "Insert Credit" counts, and only while UCC is set and credit is
// above zero. The last row shows that the comparison is case-sensitive.
TEST_P(InsertCreditTitle, SendsThatBrowserHomeOnlyWhileCreditRemains) {
    KioskSettings settings;
    settings.UCC = GetParam().UCC;
    settings.DHP = "http://home/";
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.credit.aboveZero = GetParam().creditAboveZero;
    shell.start();
    FakeBrowser& page = *shell.openWindowFrom(1);

    page.fireTitleChanged(GetParam().title);

    const std::vector<std::string> expected =
        GetParam().sentHome ? std::vector<std::string>{"http://home/"} : std::vector<std::string>{};
    EXPECT_EQ(page.navigations(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rule, InsertCreditTitle,
                         testing::Values(CreditTitleRow{true, true, "Insert Credit", true},
                                         CreditTitleRow{true, false, "Insert Credit", false},
                                         CreditTitleRow{false, true, "Insert Credit", false},
                                         CreditTitleRow{true, true, "insert credit", false}));

// `value` and `maximum` are what the browser reports. The remaining fields are the bar range and
// the label the model should then show.
struct ProgressRow {
    int value;
    int maximum;
    int barMaximum;
    int barValue;
    const char* label;
};

class Progress : public testing::TestWithParam<ProgressRow> {};

// Any tab, selected or not, moves the single shared progress bar. Before any progress the label
// reads "Loading...".
TEST_P(Progress, DrivesTheSharedBarAndLabel) {
    ShellUnderTest shell;
    shell.start();
    shell.openWindowFrom(1);
    EXPECT_EQ(shell.model.loadingLabel.text, "Loading...");

    // A tab in the background drives the bar as well.
    shell.browser(1).fireProgressChanged(GetParam().value, GetParam().maximum);

    EXPECT_EQ(shell.model.progressBar.minimum, 0);
    EXPECT_EQ(shell.model.progressBar.maximum, GetParam().barMaximum);
    EXPECT_EQ(shell.model.progressBar.value, GetParam().barValue);
    EXPECT_EQ(shell.model.loadingLabel.text, GetParam().label);
}

// Expected results per row: 50 of 100 gives a bar maximum of 110 and "Opening..."; 150 of 100
// raises the maximum to 150; 0 of 100 gives "Done."; -1 of 0 shows value 0 on a maximum of 10,
// with "Done.".
INSTANTIATE_TEST_SUITE_P(Values, Progress,
                         testing::Values(ProgressRow{50, 100, 110, 50, "Opening..."},
                                         ProgressRow{150, 100, 150, 150, "Opening..."},
                                         ProgressRow{0, 100, 110, 0, "Done."},
                                         ProgressRow{-1, 0, 10, 0, "Done."}),
                         [](const testing::TestParamInfo<ProgressRow>& info) {
                             // Test names cannot hold "-", so a negative value is spelled out: the
                             // row {-1, 0} becomes "ValueMinus1Of0".
                             const ProgressRow& row = info.param;
                             const std::string value = row.value < 0
                                                           ? "Minus" + std::to_string(-row.value)
                                                           : std::to_string(row.value);
                             return "Value" + value + "Of" + std::to_string(row.maximum);
                         });

// Progress from the template must leave the label untouched.
TEST_F(Tabs, TemplateProgressIsIgnored) {
    shell.browser(0).fireProgressChanged(50, 100);
    EXPECT_EQ(shell.model.loadingLabel.text, "Loading...");
}

// A non-zero secure-lock level shows both the padlock and its label, and level 0 hides both.
TEST_F(Tabs, PadlockShowsForSecurePages) {
    shell.browser(1).fireSecureLockChanged(2);
    EXPECT_TRUE(shell.model.padlock.visible);
    EXPECT_TRUE(shell.model.padlockLabel.visible);

    shell.browser(1).fireSecureLockChanged(0);
    EXPECT_FALSE(shell.model.padlock.visible);
    EXPECT_FALSE(shell.model.padlockLabel.visible);
}

// Refresh on a written page reloads it and shows its title. Once a real address has been loaded,
// Refresh shows that address instead.
TEST_F(Tabs, RefreshOfAWrittenPageShowsItsTitleInTheAddressBox) {
    shell.current().setHtml("<title>Navigation Error</title>", "http:///");

    shell.tabs.BrowserCommand("Refresh", 1);

    EXPECT_EQ(shell.current().commands().back(), BrowserCommand::Reload);
    EXPECT_EQ(shell.model.addressBox.text, "Navigation Error");

    shell.current().navigate("http://page/");
    shell.tabs.BrowserCommand("Refresh", 1);
    EXPECT_EQ(shell.model.addressBox.text, "http://page/");
}

// An unknown command and an element with no browser (42) are both ignored, with no command
// reaching any browser.
TEST_F(Tabs, UnknownCommandsAndMissingBrowsersDoNothing) {
    shell.tabs.BrowserCommand("Print", 1);
    shell.tabs.BrowserCommand("GoBack", 42);
    EXPECT_TRUE(shell.current().commands().empty());
}

TEST_F(Tabs, NavigateCompleteFillsTheAddressBox) {
    shell.current().navigate("http://done/");
    EXPECT_EQ(shell.model.addressBox.text, "http://done/");
}

// The begin line carries the address still shown when the download starts, while the complete line
// carries the file's address.
TEST_F(Tabs, DownloadsWriteDebugLines) {
    shell.current().navigate("http://files/");
    shell.log.debugLines.clear();

    shell.current().navigate("http://files/report.pdf");

    // The engine reports the beginning while the old page is still shown.
    EXPECT_EQ(shell.log.debugLines,
              (std::vector<std::string>{"URL BEGIN: http://files/",
                                        "URL COMPLETE: http://files/report.pdf"}));
}

// Focus on a tab's browser makes that element the keyboard target.
TEST_F(Tabs, FocusedBrowserBecomesTheKeyboardTarget) {
    openTabs(2);
    shell.browser(2).fireFocus();
    EXPECT_EQ(shell.model.keyboardTarget, (KeyboardTarget{KeyboardTarget::Kind::TabBrowser, 2}));
}

// The gate is asked with the element number and the address for tab navigations. The template
// bypasses the gate, so its load goes ahead even when the gate says Cancel.
TEST_F(Tabs, TabNavigationsGoThroughTheGateButTheTemplateIsNeverGated) {
    openTabs(2);
    shell.gate.decision = NavigationDecision::Cancel;

    const NavigationDecision tab =
        shell.browser(2).requestNavigation("http://banned/", NavigationKind::Link);
    const NavigationDecision hidden =
        shell.browser(0).requestNavigation("about:blank", NavigationKind::Typed);

    EXPECT_EQ(tab, NavigationDecision::Cancel);
    EXPECT_EQ(hidden, NavigationDecision::Allow);
    EXPECT_EQ(shell.gate.asked.back(), (std::pair<int, std::string>{2, "http://banned/"}));
    EXPECT_EQ(shell.browser(0).loads(), std::vector<std::string>{"about:blank"});
}

// After a renderer crash, the error page keeps the crashed address as its base URL and
// HTML-escapes both the address and the title, so no markup from either survives. The log records
// the raw address, and Refresh navigates back to it.
TEST_F(Tabs, CrashedPageIsReplacedByAnEscapedErrorPageAndRefreshLoadsItAgain) {
    const std::string address = "http://site/?q=<script>alert(1)</script>";
    shell.current().setPageTitle(address, "Tom & Jerry");
    shell.current().navigate(address);

    shell.current().fireRendererGone();

    ASSERT_EQ(shell.current().setHtmlCalls().size(), 1u);
    EXPECT_EQ(shell.current().setHtmlCalls()[0].baseUrl, address);
    const std::string& html = shell.current().setHtmlCalls()[0].html;
    EXPECT_NE(html.find("Page Stopped"), std::string::npos);
    EXPECT_NE(html.find("http://site/?q=&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("Tom &amp; Jerry"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(shell.log.events,
              std::vector<std::string>{"!! Page stopped unexpectedly, error page shown for "
                                       "http://site/?q=<script>alert(1)</script>"});

    shell.window.ClickToolbarKey("Refresh");

    EXPECT_EQ(shell.current().navigations().back(), address);
}

// Once kMaxTabs tabs are open, two refused windows write only one log line. Closing one tab frees
// room for the next window.
TEST_F(Tabs, EndlessWindowsStopAtTheTabLimitAndAreLoggedOnce) {
    openTabs(BrowserTabs::kMaxTabs);

    EXPECT_EQ(shell.openWindowFrom(shell.tabs.currentElement()), nullptr);
    EXPECT_EQ(shell.openWindowFrom(shell.tabs.currentElement()), nullptr);

    EXPECT_EQ(static_cast<int>(shell.tabs.TabMap().size()), BrowserTabs::kMaxTabs);
    EXPECT_EQ(shell.log.events,
              std::vector<std::string>{"!! New window refused: 20 tabs are open"});

    shell.tabs.CloseCurrentTab();
    EXPECT_NE(shell.openWindowFrom(shell.tabs.currentElement()), nullptr);
}

// After the reset and the pending timers, only the first tab is left, visible and selected, and
// the closed browsers are destroyed.
TEST_F(Tabs, SessionResetClosesEveryTabButTheFirst) {
    openTabs(4);
    FakeBrowser* fourth = &shell.browser(4);

    shell.tabs.CloseAllTabsButFirst();
    shell.timers.runPending();

    EXPECT_EQ(shell.tabs.TabMap(), std::vector<int>{1});
    EXPECT_EQ(shell.tabs.CurrentTab(), 1);
    EXPECT_EQ(shell.model.tabs.size(), 1u);
    EXPECT_TRUE(shell.browser(1).isVisible());
    EXPECT_FALSE(shell.isAlive(fourth));
}

// Releasing every browser before the factory starts a new session must cause no factory misuse.
// Rebuilding leaves two live browsers (the template and the first tab) in session 2, and the next
// window takes element 2 again.
TEST_F(Tabs, LogOffCanReplaceTheSessionOnceEveryBrowserIsGone) {
    openTabs(3);

    shell.tabs.CloseAllTabsButFirst();
    shell.tabs.ReleaseAllBrowsers();
    shell.factory.startNewSession();
    shell.tabs.CreateTemplate();
    shell.tabs.CreateFirstTab();

    EXPECT_TRUE(shell.factory.misuse().empty());
    EXPECT_EQ(shell.factory.liveBrowsers().size(), 2u);
    EXPECT_EQ(shell.browser(1).session(), 2);
    EXPECT_EQ(shell.tabs.TabMap(), std::vector<int>{1});
    EXPECT_EQ(shell.model.tabs.size(), 1u);
    const FakeBrowser* opened = shell.openWindowFrom(1);
    EXPECT_EQ(opened, shell.tabs.browser(2));
}

// A click on the progress bar asks the hooks to show the administrator log-in.
TEST_F(Tabs, ProgressBarClickAsksForTheAdministratorLogIn) {
    shell.window.ClickProgressBar();
    EXPECT_EQ(shell.hooks.calls, std::vector<std::string>{"showAdminLogin"});
}

}  // namespace
}  // namespace paloma
