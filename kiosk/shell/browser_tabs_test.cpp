#include "kiosk/shell/browser_tabs.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_fixture.h"

namespace paloma {
namespace {

using shell_test::RecordingBrowser;
using shell_test::ShellUnderTest;

class Tabs : public testing::Test {
protected:
    explicit Tabs(AppMode mode = AppMode::Kiosk) : shell(mode) { shell.start(); }

    // Opens windows from the current tab until `count` tabs are open.
    void openTabs(int count) {
        while (static_cast<int>(shell.tabs.TabMap().size()) < count) {
            shell.openWindowFrom(shell.tabs.currentElement());
        }
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (const TabState& tab : shell.model.tabs)
            result.push_back(tab.caption);
        return result;
    }

    ShellUnderTest shell;
};

TEST_F(Tabs, StartWithTheFirstTabOnBrowserOne) {
    EXPECT_EQ(shell.tabs.TabMap(), std::vector<int>{1});
    EXPECT_EQ(shell.tabs.CurrentTab(), 1);
    EXPECT_EQ(shell.model.tabs.size(), 1u);
    EXPECT_FALSE(shell.model.closeTab.enabled);
    EXPECT_EQ(shell.model.closeTab.text, "close tab");
    EXPECT_TRUE(shell.browser(1).shown);
    EXPECT_EQ(shell.browser(1).navigations, std::vector<std::string>{"about:blank"});
    EXPECT_EQ(shell.browser(0).role, BrowserRole::Template);
    EXPECT_EQ(shell.browser(1).role, BrowserRole::Tab);
}

TEST_F(Tabs, NewWindowBecomesTheSelectedLastTab) {
    RecordingBrowser* opened = shell.openWindowFrom(1);

    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, &shell.browser(2));
    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.tabs.CurrentTab(), 2);
    EXPECT_EQ(shell.model.selectedTab, 2);
    EXPECT_TRUE(opened->shown);
    EXPECT_FALSE(shell.browser(1).shown);
    EXPECT_EQ(opened->geometry, shell.browser(1).geometry);
    EXPECT_TRUE(shell.model.closeTab.enabled);
}

TEST_F(Tabs, NewTabAfterAClosedOneTakesTheNextElementNumber) {
    openTabs(4);
    shell.tabs.SelectTab(2);
    shell.tabs.CloseCurrentTab();
    ASSERT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 3, 4}));

    shell.window.ClickToolbarKey("New Tab");

    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(shell.tabs.CurrentTab(), 4);
    EXPECT_EQ(shell.browser(5).navigations, std::vector<std::string>{"about:blank"});
}

TEST_F(Tabs, PageInTheThirdTabClosingItsWindowClosesExactlyThatTab) {
    openTabs(3);
    RecordingBrowser* third = &shell.browser(3);
    third->events->onTitleChanged("Third");

    third->events->onWindowClosing();

    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.tabs.CurrentTab(), 2);
    EXPECT_EQ(shell.model.tabs.size(), 2u);
    EXPECT_TRUE(shell.browser(2).shown);
    // The browser lives until its own event has returned.
    EXPECT_TRUE(shell.factory.isAlive(third));
    shell.timers.runPending();
    EXPECT_FALSE(shell.factory.isAlive(third));
}

TEST_F(Tabs, FirstTabCannotBeClosed) {
    openTabs(2);
    shell.tabs.SelectTab(1);

    shell.tabs.CloseCurrentTab();
    shell.browser(1).events->onWindowClosing();

    EXPECT_EQ(shell.tabs.TabMap(), (std::vector<int>{1, 2}));
    EXPECT_EQ(shell.messageBox.state().text, "You cannot close this tab.");
    EXPECT_EQ(shell.messageBox.state().title, "Cannot Close Tab");
    EXPECT_EQ(shell.messageBox.state().picture, 7);
    EXPECT_EQ(shell.messageBoxView.calls, std::vector<std::string>{"modal"});
}

TEST_F(Tabs, TitleWithAnAmpersandShowsItInCaptionAndToolTips) {
    openTabs(2);

    shell.browser(2).events->onTitleChanged("Fish & Chips");

    EXPECT_EQ(captions(), (std::vector<std::string>{"", "Fish && Chips"}));
    EXPECT_EQ(shell.model.tabs[1].toolTip, "Open: Fish & Chips");
    EXPECT_EQ(shell.model.closeTab.toolTip, "Close: Fish && Chips");
}

TEST_F(Tabs, TabSwitchShowsOnlyTheSelectedBrowserAndItsAddress) {
    openTabs(3);
    shell.browser(1).currentUrl = "http://first/";
    shell.browser(2).currentUrl = "http:///";
    shell.browser(2).currentTitle = "Kiosk Page";

    shell.tabs.SelectTab(1);
    EXPECT_EQ(shell.model.addressBox.text, "http://first/");
    EXPECT_FALSE(shell.model.closeTab.enabled);

    shell.tabs.SelectTab(2);
    EXPECT_EQ(shell.model.addressBox.text, "Kiosk Page");
    EXPECT_TRUE(shell.model.closeTab.enabled);
    EXPECT_FALSE(shell.browser(1).shown);
    EXPECT_TRUE(shell.browser(2).shown);
    EXPECT_FALSE(shell.browser(3).shown);
}

struct CustomiserRow {
    AppMode mode;
    bool contextMenu;
};

class Customiser : public testing::TestWithParam<CustomiserRow> {};

TEST_P(Customiser, AllowsContextMenusOnlyInControlModeAndNoCtrlKeys) {
    ShellUnderTest shell(GetParam().mode);
    shell.start();
    shell.openWindowFrom(1);

    std::set<int> expected;
    for (int code = 48; code <= 57; ++code)
        expected.insert(code);
    for (int code = 65; code <= 90; ++code)
        expected.insert(code);
    for (int code = 97; code <= 122; ++code)
        expected.insert(code);
    for (int element : {0, 1, 2}) {
        EXPECT_EQ(shell.browser(element).contextMenu, GetParam().contextMenu);
        EXPECT_EQ(shell.browser(element).disabledAccelerators, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Customiser,
                         testing::Values(CustomiserRow{AppMode::Kiosk, false},
                                         CustomiserRow{AppMode::Control, true}));

struct CreditTitleRow {
    bool UCC;
    bool creditAboveZero;
    const char* title;
    bool sentHome;
};

class InsertCreditTitle : public testing::TestWithParam<CreditTitleRow> {};

TEST_P(InsertCreditTitle, SendsThatBrowserHomeOnlyWhileCreditRemains) {
    KioskSettings settings;
    settings.UCC = GetParam().UCC;
    settings.DHP = "http://home/";
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.credit.aboveZero = GetParam().creditAboveZero;
    shell.start();
    shell.openWindowFrom(1);
    shell.browser(2).navigations.clear();

    shell.browser(2).events->onTitleChanged(GetParam().title);

    EXPECT_EQ(!shell.browser(2).navigations.empty(), GetParam().sentHome);
    if (GetParam().sentHome) {
        EXPECT_EQ(shell.browser(2).navigations.back(), "http://home/");
    }
}

INSTANTIATE_TEST_SUITE_P(Rule, InsertCreditTitle,
                         testing::Values(CreditTitleRow{true, true, "Insert Credit", true},
                                         CreditTitleRow{true, false, "Insert Credit", false},
                                         CreditTitleRow{false, true, "Insert Credit", false},
                                         CreditTitleRow{true, true, "insert credit", false}));

struct ProgressRow {
    int value;
    int maximum;
    int barMaximum;
    int barValue;
    const char* label;
};

class Progress : public testing::TestWithParam<ProgressRow> {};

TEST_P(Progress, DrivesTheSharedBarAndLabel) {
    ShellUnderTest shell;
    shell.start();
    shell.openWindowFrom(1);
    EXPECT_EQ(shell.model.loadingLabel.text, "Loading...");

    // A tab in the background drives the bar as well.
    shell.browser(1).events->onProgressChanged(GetParam().value, GetParam().maximum);

    EXPECT_EQ(shell.model.progressBar.minimum, 0);
    EXPECT_EQ(shell.model.progressBar.maximum, GetParam().barMaximum);
    EXPECT_EQ(shell.model.progressBar.value, GetParam().barValue);
    EXPECT_EQ(shell.model.loadingLabel.text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Values, Progress,
                         testing::Values(ProgressRow{50, 100, 110, 50, "Opening..."},
                                         ProgressRow{150, 100, 150, 150, "Opening..."},
                                         ProgressRow{0, 100, 110, 0, "Done."},
                                         ProgressRow{-1, 0, 10, 0, "Done."}));

TEST_F(Tabs, TemplateProgressIsIgnored) {
    shell.browser(0).events->onProgressChanged(50, 100);
    EXPECT_EQ(shell.model.loadingLabel.text, "Loading...");
}

TEST_F(Tabs, PadlockShowsForSecurePages) {
    shell.browser(1).events->onSecureLockChanged(2);
    EXPECT_TRUE(shell.model.padlock.visible);
    EXPECT_TRUE(shell.model.padlockLabel.visible);

    shell.browser(1).events->onSecureLockChanged(0);
    EXPECT_FALSE(shell.model.padlock.visible);
    EXPECT_FALSE(shell.model.padlockLabel.visible);
}

TEST_F(Tabs, RefreshOfAWrittenPageShowsItsTitleInTheAddressBox) {
    shell.current().currentUrl = "http:///";
    shell.current().currentTitle = "Navigation Error";

    shell.tabs.BrowserCommand("Refresh", 1);

    EXPECT_EQ(shell.current().calls.back(), "reload");
    EXPECT_EQ(shell.model.addressBox.text, "Navigation Error");

    shell.current().currentUrl = "http://page/";
    shell.tabs.BrowserCommand("Refresh", 1);
    EXPECT_EQ(shell.model.addressBox.text, "http://page/");
}

TEST_F(Tabs, UnknownCommandsAndMissingBrowsersDoNothing) {
    shell.tabs.BrowserCommand("Print", 1);
    shell.tabs.BrowserCommand("GoBack", 42);
    EXPECT_TRUE(shell.current().calls.empty());
}

TEST_F(Tabs, NavigateCompleteFillsTheAddressBox) {
    shell.current().events->onNavigateComplete("http://done/");
    EXPECT_EQ(shell.model.addressBox.text, "http://done/");
}

TEST_F(Tabs, DownloadsWriteDebugLines) {
    shell.current().currentUrl = "http://files/report.pdf";

    shell.current().events->onDownloadBegin();
    shell.current().events->onDownloadComplete();

    EXPECT_EQ(shell.log.debugLines,
              (std::vector<std::string>{"URL BEGIN: http://files/report.pdf",
                                        "URL COMPLETE: http://files/report.pdf"}));
}

TEST_F(Tabs, FocusedBrowserBecomesTheKeyboardTarget) {
    openTabs(2);
    shell.browser(2).events->onFocus();
    EXPECT_EQ(shell.model.keyboardTarget, (KeyboardTarget{KeyboardTarget::Kind::TabBrowser, 2}));
}

TEST_F(Tabs, TabNavigationsGoThroughTheGateButTheTemplateIsNeverGated) {
    openTabs(2);
    shell.gate.decision = NavigationDecision::Cancel;

    const NavigationDecision tab =
        shell.browser(2).events->onBeforeNavigate({"http://banned/", NavigationKind::Link});
    const NavigationDecision hidden =
        shell.browser(0).events->onBeforeNavigate({"about:blank", NavigationKind::Typed});

    EXPECT_EQ(tab, NavigationDecision::Cancel);
    EXPECT_EQ(hidden, NavigationDecision::Allow);
    EXPECT_EQ(shell.gate.asked, (std::vector<std::pair<int, std::string>>{{2, "http://banned/"}}));
}

TEST_F(Tabs, CrashedPageIsReplacedByAnEscapedErrorPageAndRefreshLoadsItAgain) {
    shell.current().currentUrl = "http://site/?q=<script>alert(1)</script>";
    shell.current().currentTitle = "Tom & Jerry";

    shell.current().events->onRendererGone();

    const std::string& html = shell.current().writtenHtml;
    EXPECT_NE(html.find("Page Stopped"), std::string::npos);
    EXPECT_NE(html.find("http://site/?q=&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("Tom &amp; Jerry"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(shell.log.events,
              std::vector<std::string>{"!! Page stopped unexpectedly, error page shown for "
                                       "http://site/?q=<script>alert(1)</script>"});

    shell.window.ClickToolbarKey("Refresh");

    EXPECT_EQ(shell.current().navigations.back(), "http://site/?q=<script>alert(1)</script>");
}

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

TEST_F(Tabs, SessionResetClosesEveryTabButTheFirst) {
    openTabs(4);
    RecordingBrowser* fourth = &shell.browser(4);

    shell.tabs.CloseAllTabsButFirst();
    shell.timers.runPending();

    EXPECT_EQ(shell.tabs.TabMap(), std::vector<int>{1});
    EXPECT_EQ(shell.tabs.CurrentTab(), 1);
    EXPECT_EQ(shell.model.tabs.size(), 1u);
    EXPECT_TRUE(shell.browser(1).shown);
    EXPECT_FALSE(shell.factory.isAlive(fourth));
}

}  // namespace
}  // namespace paloma
