/*
 * Drives the main window presenter through a full test shell and checks what it writes into the
 * model: twip geometry, visibility and enabled state. It also checks the calls it makes on the
 * current tab's fake browser, the hooks, the focus port, the print log and the message box. Each
 * test builds a ShellUnderTest with chosen settings and calls start() before acting, because the
 * layout values and toolbar exist only after start-up. Settings changed later show up at the next
 * LayOutMainWindow. Parameterised suites tabulate the band layouts, keyboard panel positions,
 * toolbar key dispatch and disclaimer locking.
 */
#include "kiosk/shell/main_window_presenter.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_fixture.h"
#include "platform/fake/fake_file_system.h"

namespace paloma {
namespace {

using shell_test::kScreenHeight;
using shell_test::kScreenWidth;
using shell_test::ShellUnderTest;

// One band arrangement and its expected layout. The numbers follow from a 285-twip tab row, an
// 810-twip toolbar strip and a 375-twip address bar. barsHeight is 285 plus whichever bars are
// shown (285 + 810 + 375 = 1470), and contentHeight is the screen height minus barsHeight (1470 +
// 14730 = 16200 in every row).
struct BandRow {
    const char* name;
    bool SNB;
    bool SAB;
    const char* TBP;
    int barsHeight;
    int contentTop;
    int contentHeight;
    int toolStripTop;
    int addressBarTop;
    int tabRowTop;
};

class LayoutBands : public testing::TestWithParam<BandRow> {};

// With bars at the top, the strips stack from 0 (toolbar, then address bar, then tab row) and
// content starts at barsHeight. At the bottom, the tab row takes 0, content starts at 285, and the
// strips stack up from the screen's foot: the toolbar at 16200 - 810 = 15390, the address bar at
// 15390 - 375 = 15015 above it. Hidden strips still get their rects; only visible is false.
TEST_P(LayoutBands, PlaceTheBarsTabRowAndContent) {
    const BandRow& row = GetParam();
    KioskSettings settings;
    settings.SNB = row.SNB;
    settings.SAB = row.SAB;
    settings.TBP = row.TBP;
    ShellUnderTest shell(AppMode::Kiosk, settings);

    shell.start();

    const MainWindowModel& model = shell.model;
    EXPECT_EQ(model.layout.barsHeight, row.barsHeight);
    EXPECT_EQ(model.layout.contentTop, row.contentTop);
    EXPECT_EQ(model.layout.contentHeight, row.contentHeight);
    EXPECT_EQ(model.toolStrip.rect, (TwipsRect{0, row.toolStripTop, kScreenWidth, 810}));
    EXPECT_EQ(model.addressBar.rect, (TwipsRect{0, row.addressBarTop, kScreenWidth, 375}));
    EXPECT_EQ(model.toolStrip.visible, row.SNB);
    EXPECT_EQ(model.addressBar.visible, row.SAB);
    // The close-tab box and the tab strip overlap by 15 twips, since the strip starts at 960 while
    // the box is 975 wide.
    EXPECT_EQ(model.closeTab.rect, (TwipsRect{0, row.tabRowTop, 975, 285}));
    EXPECT_EQ(model.tabStrip.rect, (TwipsRect{960, row.tabRowTop, kScreenWidth - 975, 285}));
    const TwipsRect content{0, row.contentTop, kScreenWidth, row.contentHeight};
    EXPECT_EQ(shell.current().geometry(), content);
    // Browser 0 already holds the content rect before it is shown.
    EXPECT_EQ(shell.browser(0).geometry(), content);
    EXPECT_FALSE(shell.browser(0).isVisible());
}

// The ToolbarOnlyBottom row spells the position "bottom" and still expects the bottom layout, so
// TBP is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Combinations, LayoutBands,
    testing::Values(
        BandRow{"AllBarsTop", true, true, "Top", 1470, 1470, 14730, 0, 810, 1185},
        BandRow{"NoBarsTop", false, false, "Top", 285, 285, 15915, 0, 0, 0},
        BandRow{"ToolbarOnlyTop", true, false, "Top", 1095, 1095, 15105, 0, 810, 810},
        BandRow{"AddressOnlyTop", false, true, "Top", 660, 660, 15540, 0, 0, 375},
        BandRow{"AllBarsBottom", true, true, "Bottom", 1470, 285, 14730, 15390, 15015, 0},
        BandRow{"AddressOnlyBottom", false, true, "Bottom", 660, 285, 15540, 15390, 15825, 0},
        BandRow{"ToolbarOnlyBottom", true, false, "bottom", 1095, 285, 15105, 15390, 15015, 0},
        BandRow{"NoBarsBottom", false, false, "Bottom", 285, 285, 15915, 15390, 15825, 0}),
    [](const testing::TestParamInfo<BandRow>& info) { return info.param.name; });

// Without the toolbar strip, the bottom address bar drops to the very foot: the content ends where
// the bar begins, and the bar's 375 twips reach the screen height.
TEST(MainWindowLayout, AddressBarWithNoToolbarAtTheBottomSitsRightUnderTheContent) {
    KioskSettings settings;
    settings.SNB = false;
    settings.TBP = "Bottom";
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();

    const LayoutValues& layout = shell.model.layout;
    EXPECT_EQ(layout.contentTop + layout.contentHeight, shell.model.addressBar.rect.top);
    EXPECT_EQ(shell.model.addressBar.rect.top + 375, kScreenHeight);
}

TEST(MainWindowLayout, StatusClusterAndAddressBarFollowTheRightEdge) {
    ShellUnderTest shell;
    shell.start();

    const MainWindowModel& model = shell.model;
    const int progressLeft = kScreenWidth - (1455 + 60);
    // The status cluster is anchored 1455 + 60 twips in from the right edge. The progress bar,
    // credit label and logo share that left edge, the loading label is 120 further right, and the
    // padlock and its label step 585 and 720 to the left.
    EXPECT_EQ(model.progressBar.rect.left, progressLeft);
    EXPECT_EQ(model.loadingLabel.rect.left, progressLeft + 120);
    EXPECT_EQ(model.creditLabel.rect.left, progressLeft);
    EXPECT_EQ(model.logo.rect.left, progressLeft);
    EXPECT_EQ(model.padlock.rect.left, progressLeft - 585);
    EXPECT_EQ(model.padlockLabel.rect.left, progressLeft - 720);
    EXPECT_EQ(model.padlockLabel.text, " Secure Page");

    // The Go picture sits 390 in from the right with the Go label flush against it. The address
    // box then stretches to leave a 60-twip gap before the label.
    EXPECT_EQ(model.goPicture.rect.left, kScreenWidth - 390);
    EXPECT_EQ(model.goLabel.rect.left, model.goPicture.rect.left - model.goLabel.rect.width);
    EXPECT_EQ(model.addressBox.rect.width,
              model.goLabel.rect.left - model.addressBox.rect.left - 60);
}

TEST(MainWindowLayout, ToolbarPanelIsAsWideAsTheVisibleButtons) {
    KioskSettings settings;
    settings.LOBV = true;
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();

    // Defaults: Search and Mail on, scroll buttons on, Log Off on: 16 of 22.
    EXPECT_NEAR(shell.window.VisibleButtonsWidth(), 16 * 794.83, 1e-6);
    // Each visible button counts 794.83 twips and the panel adds 60, so 16 buttons give 12717.28 +
    // 60 = 12777.28, which the panel rect holds as the whole 12777.
    EXPECT_NEAR(shell.model.toolbarPanelWidth, 16 * 794.83 + 60, 1e-6);
    EXPECT_EQ(shell.model.toolbarPanel.rect.width, 12777);
}

TEST(MainWindowLayout, PrintAndKeyboardPlugInsRefitTheToolbar) {
    KioskSettings settings;
    settings.PBV = true;
    settings.KBV = true;
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();
    const double before = shell.model.toolbarPanelWidth;

    shell.context.plugins.printPluginRegistered = true;
    shell.context.plugins.keyboardPluginRegistered = true;
    // The plug-in flags are set on the context first, and PluginsChanged then reads them, showing
    // the new buttons and refitting the panel three button widths wider.
    shell.window.PluginsChanged();

    EXPECT_TRUE(shell.model.toolbar.button(9)->visible);
    EXPECT_TRUE(shell.model.toolbar.button(11)->visible);
    EXPECT_TRUE(shell.model.toolbar.button(12)->visible);
    EXPECT_NEAR(shell.model.toolbarPanelWidth - before, 3 * 794.83, 1e-6);
}

struct KeyboardPlaceRow {
    const char* TBP;
    int top;
};

class KeyboardPanelPlace : public testing::TestWithParam<KeyboardPlaceRow> {};

TEST_P(KeyboardPanelPlace, IsCentredAboveTheBottomBars) {
    KioskSettings settings;
    settings.TBP = GetParam().TBP;
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();

    // The 11805 × 3015 panel is centred horizontally and sits 30 twips above the content's foot.
    // With bars at the top its top is 16200 - 3015 - 30 = 13155; with all 1470 twips of bars at
    // the bottom it is 16200 - 4515 = 11685.
    EXPECT_EQ(shell.model.keyboardPanel.rect,
              (TwipsRect{(kScreenWidth - 11805) / 2, GetParam().top, 11805, 3015}));
}

INSTANTIATE_TEST_SUITE_P(Positions, KeyboardPanelPlace,
                         testing::Values(KeyboardPlaceRow{"Top", kScreenHeight - 3015 - 30},
                                         KeyboardPlaceRow{"Bottom",
                                                          kScreenHeight - (3015 + 1470 + 30)}));

TEST(MainWindowLayout, SearchMenuIsRebuiltAtEveryLayout) {
    KioskSettings settings;
    settings.PSE = "http://primary/";
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();
    ASSERT_EQ(shell.model.searchMenu.size(), 1u);

    // The setting changes after start-up, and the new entry appears after LayOutMainWindow with no
    // other call, because the layout rebuilds the menu from the settings.
    shell.settings.SSE2 = "http://second/";
    shell.window.LayOutMainWindow();

    ASSERT_EQ(shell.model.searchMenu.size(), 2u);
    EXPECT_EQ(shell.model.searchMenu[1].text, "http://second/");
}

TEST(MainWindowLayout, LogoShowsOnlyWithALogoFileAndNoCreditControls) {
    FakeFileSystem files;
    files.addFile("/opt/paloma/Icons/logo.bmp", "picture");
    files.addFile("/opt/paloma/Icons/home.ico", "picture");

    ShellUnderTest plain;
    // LoadIcons runs before start() so the first layout can see the logo file. home.ico lands in
    // picture slot 3.
    plain.window.LoadIcons(files);
    plain.start();
    EXPECT_TRUE(plain.model.logo.visible);
    EXPECT_EQ(plain.model.logoFile, "/opt/paloma/Icons/logo.bmp");
    EXPECT_EQ(plain.model.pictureFiles.at(3), "/opt/paloma/Icons/home.ico");
    EXPECT_FALSE(plain.model.creditLabel.visible);

    KioskSettings credit;
    credit.UCC = true;
    // With credit controls on, the credit label takes the logo's place (both share the cluster's
    // left edge), so the logo stays hidden even though its file exists.
    ShellUnderTest metered(AppMode::Kiosk, credit);
    metered.window.LoadIcons(files);
    metered.start();
    EXPECT_FALSE(metered.model.logo.visible);
    EXPECT_TRUE(metered.model.creditLabel.visible);
}

TEST(MainWindowLayout, ControlBannersSitAtBothSidesVerticallyCentred) {
    ShellUnderTest shell(AppMode::Control);
    shell.start();

    shell.window.ShowControlBanners(PanelVisibility::Shown);

    const TwipsRect& left = shell.model.leftBanner.rect;
    const TwipsRect& right = shell.model.rightBanner.rect;
    EXPECT_TRUE(shell.model.leftBanner.visible);
    EXPECT_TRUE(shell.model.rightBanner.visible);
    // The left banner sits 120 in from the left and the right banner ends 360 short of the right
    // edge, both at top = (screen height - banner height) / 2.
    EXPECT_EQ(left.left, 120);
    EXPECT_EQ(right.left + right.width, kScreenWidth - 360);
    EXPECT_EQ(left.top, right.top);
    EXPECT_EQ(left.top * 2 + left.height, kScreenHeight);
}

// Gives each optional button the ToolbarClick table presses an address or flag, so every key there
// can act. The keyboard button also needs the plug-in flag, which the test sets.
KioskSettings everyButton() {
    KioskSettings settings;
    settings.DHP = "http://home/";
    settings.PSE = "http://search/";
    settings.WMS = "http://mail/";
    settings.DNP = "http://news/";
    settings.IIM = true;
    settings.LOBV = true;
    settings.KBV = true;
    return settings;
}

struct ClickRow {
    const char* key;
    const char* navigation;   // last address the current tab was sent to, or ""
    const char* browserCall;  // last call on the current tab's browser, or ""
    const char* hookCall;     // last call on the other subsystems, or ""
};

class ToolbarClick : public testing::TestWithParam<ClickRow> {};

// What the current tab's browser was asked to do since `snapshot` was taken.
struct BrowserActions {
    // The counts taken here mark where the test's own actions begin, so anything the browser did
    // during start-up is ignored.
    explicit BrowserActions(const FakeBrowser& browser)
        : browser(browser),
          navigations(browser.navigations().size()),
          commands(browser.commands().size()),
          pageKeys(browser.pageKeys().size()) {}

    std::string lastNavigation() const {
        if (browser.navigations().size() == navigations) return "";
        return browser.navigations().back();
    }
    std::string lastCommand() const {
        // A page key sent since construction takes precedence over browser commands. Otherwise the
        // newest command is spelled as the table spells it, and an empty string means nothing new.
        if (browser.pageKeys().size() != pageKeys) return "page key " + browser.pageKeys().back();
        if (browser.commands().size() == commands) return "";
        switch (browser.commands().back()) {
            case BrowserCommand::Back:
                return "back";
            case BrowserCommand::Forward:
                return "forward";
            case BrowserCommand::Stop:
                return "stop";
            case BrowserCommand::Reload:
                return "reload";
            case BrowserCommand::ClearHistory:
                return "clear history";
        }
        return "";
    }

    const FakeBrowser& browser;
    std::size_t navigations;
    std::size_t commands;
    std::size_t pageKeys;
};

TEST_P(ToolbarClick, ActsOnTheCurrentTabOrHandsOver) {
    const ClickRow& row = GetParam();
    ShellUnderTest shell(AppMode::Kiosk, everyButton());
    // Registered before start() so the first layout can show the keyboard button. The Keyboard row
    // then expects no browser or hook call.
    shell.context.plugins.keyboardPluginRegistered = true;
    shell.start();
    const BrowserActions actions(shell.current());

    shell.window.ClickToolbarKey(row.key);

    EXPECT_EQ(actions.lastNavigation(), row.navigation);
    EXPECT_EQ(actions.lastCommand(), row.browserCall);
    // Only the newest hook call is compared: Chat and Log Off hand over to the hooks by name,
    // while the other keys leave them untouched.
    EXPECT_EQ(shell.hooks.calls.empty() ? "" : shell.hooks.calls.back(), row.hookCall);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolbarClick,
    testing::Values(
        ClickRow{"Back", "", "back", ""}, ClickRow{"Forward", "", "forward", ""},
        ClickRow{"Home", "http://home/", "", ""}, ClickRow{"Stop", "", "stop", ""},
        ClickRow{"Refresh", "", "reload", ""}, ClickRow{"Search", "http://search/", "", ""},
        ClickRow{"Mail", "http://mail/", "", ""}, ClickRow{"Keyboard", "", "", ""},
        ClickRow{"News", "http://news/", "", ""}, ClickRow{"Chat", "", "", "startInstantMessaging"},
        ClickRow{"Up", "", "page key Prior", ""}, ClickRow{"Down", "", "page key Next", ""},
        ClickRow{"Log Off", "", "", "logOff"}, ClickRow{"Unknown", "", "", ""}),
    [](const testing::TestParamInfo<ClickRow>& info) {
        // Test names may not contain spaces, so "Log Off" becomes LogOff.
        std::string name = info.param.key;
        std::erase(name, ' ');
        return name;
    });

TEST(ToolbarClicks, ConfigOpensTheSettingsPagesInControlMode) {
    ShellUnderTest shell(AppMode::Control);
    shell.start();

    // In Control mode, button 3 sends the current tab to about:config.
    shell.window.ClickToolbarButton(3);

    EXPECT_EQ(shell.current().navigations().back(), "about:config");
}

TEST(ToolbarClicks, HiddenDisabledOrLockedButtonsDoNothing) {
    ShellUnderTest shell;  // Log Off hidden by default
    shell.start();
    shell.window.ClickToolbarKey("Log Off");
    EXPECT_TRUE(shell.hooks.calls.empty());

    // A disabled button is ignored even when clicked by number.
    shell.model.toolbar.button(1)->enabled = false;
    shell.window.ClickToolbarButton(1);
    EXPECT_TRUE(shell.current().commands().empty());

    shell.model.toolbar.button(1)->enabled = true;
    // Disabling the credit panels leaves button 1 itself enabled, yet the click still does nothing
    // because the panels around it are disabled.
    shell.window.SetCreditPanelsEnabled(PanelsEnabled::No);
    EXPECT_FALSE(shell.model.addressBar.enabled);
    shell.window.ClickToolbarButton(1);
    EXPECT_TRUE(shell.current().commands().empty());
}

TEST(ToolbarClicks, PageKeysMoveTheFocusThroughTheMainWindowFirst) {
    ShellUnderTest shell;
    shell.start();

    // Down sends Next (Up sends Prior) to the browser, but only after the main window has been
    // focused, exactly once.
    shell.window.ClickToolbarKey("Down");

    EXPECT_EQ(shell.focus.calls, std::vector<std::string>{"focusMainWindow"});
    EXPECT_EQ(shell.current().pageKeys(), std::vector<std::string>{"Next"});
}

TEST(SearchMenu, NavigatesToTheChosenEngineThenFocusesTheTab) {
    KioskSettings settings;
    settings.PSE = "http://primary/";
    settings.SSE1 = "http://one/";
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.start();
    // Focus requests are counted relative to start-up, which may already have focused the tab.
    const int focusBefore = shell.current().focusRequests();

    // Entry 0 is the primary engine, so entry 1 is SSE1. After navigating, focus goes to the tab
    // strip and then to the tab's browser.
    shell.window.ClickSearchMenu(1);

    EXPECT_EQ(shell.current().navigations().back(), "http://one/");
    EXPECT_EQ(shell.focus.calls, std::vector<std::string>{"focusTabStrip"});
    EXPECT_EQ(shell.current().focusRequests(), focusBefore + 1);
}

class Printing : public testing::Test {
protected:
    Printing() : shell(AppMode::Kiosk, printable()) {
        shell.context.plugins.printPluginRegistered = true;
        // The mode must equal kPrintMode for a Print click to act at all, as
        // OtherPrintModesDoNothing shows. The page is loaded so the print log lines carry its
        // address.
        shell.context.plugins.printMode = "BASIC";
        shell.start();
        shell.current().navigate("http://page/");
    }
    static KioskSettings printable() {
        KioskSettings settings;
        settings.PBV = true;
        return settings;
    }
    ShellUnderTest shell;
};

TEST_F(Printing, PrintsWithoutADialogAndLogsOk) {
    shell.window.ClickToolbarKey("Print");

    EXPECT_EQ(shell.current().prints(), 1);
    // Print log lines are tab-separated: the page address, then OK or Failed.
    EXPECT_EQ(shell.log.printLines, std::vector<std::string>{"http://page/\tOK"});
    EXPECT_TRUE(shell.messageBoxView.calls.empty());
}

TEST_F(Printing, PageThatCannotPrintShowsPrintError) {
    // A page that refuses to print yields one Failed line and the Print Error box with picture 4.
    // A print that runs and fails (next test) also adds a line with the error text.
    shell.current().setCanPrint(false);

    shell.window.ClickToolbarKey("Print");

    EXPECT_EQ(shell.messageBox.state().text, "Sorry, unable to print this page.");
    EXPECT_EQ(shell.messageBox.state().title, "Print Error");
    EXPECT_EQ(shell.messageBox.state().picture, 4);
    EXPECT_EQ(shell.log.printLines, std::vector<std::string>{"http://page/\tFailed"});
}

TEST_F(Printing, FailingPrintAddsTheErrorLine) {
    shell.current().setPrintResult(PrintResult::Failed);

    shell.window.ClickToolbarKey("Print");

    EXPECT_EQ(shell.messageBox.state().title, "Print Error");
    EXPECT_EQ(shell.log.printLines,
              (std::vector<std::string>{"http://page/\tFailed",
                                        "The page could not be printed\tFailed"}));
}

TEST_F(Printing, OtherPrintModesDoNothing) {
    // Any mode other than BASIC makes the Print click a no-op: nothing is logged and no message
    // box appears.
    shell.context.plugins.printMode = "ADVANCED";

    shell.window.ClickToolbarKey("Print");

    EXPECT_TRUE(shell.log.printLines.empty());
    EXPECT_TRUE(shell.messageBoxView.calls.empty());
}

TEST(Panels, NewsListDocksAtTheLeftAndGivesTheSpaceBack) {
    ShellUnderTest shell;
    shell.hooks.feeds = {{"Headline", 1}};
    shell.start();
    const LayoutValues before = shell.model.layout;

    shell.window.ShowNewsPanel(PanelVisibility::Shown);
    // Shown twice: the second call must neither shift the browser again nor repeat the entries.
    shell.window.ShowNewsPanel(PanelVisibility::Shown);

    const int listWidth = kScreenWidth / 5;
    EXPECT_EQ(shell.model.newsList.rect,
              (TwipsRect{0, before.contentTop, listWidth, before.contentHeight}));
    // The list is a fifth of the screen wide and its column 240 narrower, and the browser starts
    // 15 twips to its right. The headlines are followed by a Close Feeds entry, numbered 2 here.
    EXPECT_EQ(shell.model.newsColumnWidth, listWidth - 240);
    EXPECT_EQ(shell.current().geometry(),
              (TwipsRect{listWidth + 15, before.contentTop, kScreenWidth - listWidth - 15,
                         before.contentHeight}));
    EXPECT_EQ(shell.model.newsEntries,
              (std::vector<NewsEntry>{{"Headline", 1}, {"Close Feeds", 2}}));

    shell.window.ShowNewsPanel(PanelVisibility::Hidden);

    EXPECT_FALSE(shell.model.newsList.visible);
    // Hiding restores the layout values exactly and puts the browser back on the model's content
    // rect.
    EXPECT_EQ(shell.model.layout, before);
    EXPECT_EQ(shell.current().geometry(), shell.model.contentRect());
}

TEST(Panels, ChatBarTakesTheBottomOfTheContent) {
    ShellUnderTest shell;
    shell.start();
    const LayoutValues before = shell.model.layout;
    // The 585-twip bar plus a 30-twip gap takes 615 twips off the content's foot; the 3375-twip
    // chat list sits directly above the bar.
    const int barTop = before.contentTop + before.contentHeight - 615;

    shell.window.ShowChatBar(PanelVisibility::Shown);

    EXPECT_EQ(shell.model.chatBar.rect, (TwipsRect{0, barTop, kScreenWidth, 585}));
    EXPECT_TRUE(shell.model.chatBar.visible);
    EXPECT_EQ(shell.model.layout.contentHeight, before.contentHeight - 615);
    EXPECT_EQ(shell.current().geometry()->height, before.contentHeight - 615);
    EXPECT_EQ(shell.model.chatList.rect, (TwipsRect{0, barTop - 3375, kScreenWidth, 3375}));
    EXPECT_TRUE(shell.model.chatList.visible);

    shell.window.ShowChatBar(PanelVisibility::Hidden);

    EXPECT_EQ(shell.model.layout, before);
    EXPECT_FALSE(shell.model.chatList.visible);
}

TEST(Panels, KeyboardPanelShortensTheContentAndDisablesItsButton) {
    ShellUnderTest shell;
    shell.start();
    const LayoutValues before = shell.model.layout;
    shell.window.ShowChatBar(PanelVisibility::Shown);

    shell.window.ShowKeyboardPanel(PanelVisibility::Shown);

    // The keyboard panel takes another 3075 twips (the 3015 panel height plus 60) on top of the
    // chat bar's 615. The chat bar follows to 30 twips below the new content foot, and the hidden
    // news list still tracks the content height.
    const int height = before.contentHeight - 615 - 3075;
    EXPECT_EQ(shell.model.layout.contentHeight, height);
    EXPECT_EQ(shell.current().geometry()->height, height);
    EXPECT_EQ(shell.model.chatBar.rect.top, before.contentTop + height + 30);
    EXPECT_FALSE(shell.model.toolbar.button(11)->enabled);
    EXPECT_EQ(shell.model.newsList.rect.height, height);

    shell.window.ShowKeyboardPanel(PanelVisibility::Hidden);

    // Hiding the keyboard gives back only its share; the chat bar's 615 stays taken, and button 11
    // is enabled again.
    EXPECT_EQ(shell.model.layout.contentHeight, before.contentHeight - 615);
    EXPECT_TRUE(shell.model.toolbar.button(11)->enabled);
}

TEST(Panels, MailPanelDocksAtTheRightBesideTheNewsList) {
    ShellUnderTest shell;
    shell.start();
    const LayoutValues before = shell.model.layout;
    shell.window.ShowNewsPanel(PanelVisibility::Shown);
    // With the news list open, the browser starts at a fifth of the width plus 15.
    const int newsLeft = kScreenWidth / 5 + 15;

    shell.window.ShowMailPanel(PanelVisibility::Shown, "mailto:someone@example.org");

    const int panelWidth = kScreenWidth / 3;
    EXPECT_EQ(shell.model.mailPanel.rect, (TwipsRect{kScreenWidth - panelWidth, before.contentTop,
                                                     panelWidth, before.contentHeight}));
    EXPECT_TRUE(shell.model.mailPanel.visible);
    // The mail panel takes the right third at full content height, and the browser shrinks to fit
    // between the news list and a 15-twip gap before the panel. The hook is asked to fill the
    // panel with the mailto text.
    EXPECT_EQ(shell.current().geometry()->width, kScreenWidth - newsLeft - panelWidth - 15);
    EXPECT_EQ(shell.hooks.calls.back(), "fillMailPanel mailto:someone@example.org");

    shell.window.ShowMailPanel(PanelVisibility::Hidden, "");

    EXPECT_FALSE(shell.model.mailPanel.visible);
    // Hiding the mail panel widens the browser back to the right edge but keeps the news list's
    // offset.
    EXPECT_EQ(
        shell.current().geometry(),
        (TwipsRect{newsLeft, before.contentTop, kScreenWidth - newsLeft, before.contentHeight}));
}

struct LockRow {
    const char* name;
    AppMode mode;
    const char* DISC;
    bool locked;
};

class DisclaimerAtLayout : public testing::TestWithParam<LockRow> {};

// In Kiosk mode a disclaimer text locks the listed toolbar buttons, the address box and both Go
// controls at layout time, while buttons 3, 5 and 21 stay usable. LOBV makes 21 present. Control
// mode ignores the disclaimer.
TEST_P(DisclaimerAtLayout, LocksAllButHomeRefreshAndLogOff) {
    KioskSettings settings;
    settings.DISC = GetParam().DISC;
    settings.LOBV = true;
    ShellUnderTest shell(GetParam().mode, settings);

    shell.start();

    const Toolbar& toolbar = shell.model.toolbar;
    for (int number : {1, 2, 4, 7, 8, 16, 18, 19}) {
        EXPECT_EQ(toolbar.button(number)->enabled, !GetParam().locked) << "button " << number;
    }
    for (int number : {3, 5, 21})
        EXPECT_TRUE(toolbar.button(number)->enabled);
    EXPECT_EQ(shell.model.addressBox.enabled, !GetParam().locked);
    EXPECT_EQ(shell.model.goLabel.enabled, !GetParam().locked);
    EXPECT_EQ(shell.model.goPicture.enabled, !GetParam().locked);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DisclaimerAtLayout,
    testing::Values(LockRow{"KioskWithDisclaimer", AppMode::Kiosk, "Terms of Use", true},
                    LockRow{"KioskWithout", AppMode::Kiosk, "", false},
                    LockRow{"ControlWithDisclaimer", AppMode::Control, "Terms of Use", false}),
    [](const testing::TestParamInfo<LockRow>& info) { return info.param.name; });

}  // namespace
}  // namespace paloma
