/*
 * Computes the main window's geometry and control states into MainWindowModel from the settings
 * and window size, and turns toolbar, search menu and progress bar clicks into browser commands,
 * navigation, hooks, the message box or log lines. The side panels share model.layout: each one
 * adjusts the content area, then moves every tab browser into it. setWindowSize must come before
 * LayOutMainWindow, since only the layout reads the size; most public methods end by firing
 * changed so the view re-reads the model.
 */
#include "kiosk/shell/main_window_presenter.h"

#include <cmath>
#include <exception>

#include "kiosk/shell/shell_metrics.h"
#include "kiosk/shell/toolbar_icons.h"

namespace paloma {

namespace m = shell_metrics;

namespace {

constexpr const char* kTopPosition = "Top";

}  // namespace

MainWindowPresenter::MainWindowPresenter(MainWindowDependencies deps) : deps_(deps) {}

void MainWindowPresenter::LoadIcons(const FileSystem& files) {
    const IconReplacements icons = ToolbarIcons::resolve(files, deps_.context.programFolder);
    MainWindowModel& model = deps_.model;
    model.pictureFiles = icons.pictures;
    // An absent logo leaves an empty file name, which LayOutMainWindow later reads as no logo.
    model.logoFile = icons.logo.value_or(std::string());
    // The credit time takes the logo's place while credit controls are on.
    model.logo.visible = icons.logo.has_value() && !deps_.context.settings.UCC;
    model.changed.emit();
}

void MainWindowPresenter::setWindowSize(int width, int height) {
    // No changed signal here; the size takes effect at the next LayOutMainWindow.
    deps_.model.windowWidth = width;
    deps_.model.windowHeight = height;
}

void MainWindowPresenter::LayOutMainWindow() {
    MainWindowModel& model = deps_.model;
    const KioskSettings& settings = deps_.context.settings;
    const int W = model.windowWidth;
    const int H = model.windowHeight;
    LayoutValues& layout = model.layout;

    // The tab row always counts; the tool strip and address bar count only when shown.
    layout.barsHeight = (settings.SNB ? m::kToolStripHeight : 0) +
                        (settings.SAB ? m::kAddressBarHeight : 0) + m::kTabRowHeight;
    int toolStripTop = 0;
    int addressBarTop = 0;
    // With "Top", the bars stack above the content; any other value puts the tool strip at the
    // window bottom with the address bar just above it, and the content starts below the tab row
    // alone.
    if (settings.TBP == kTopPosition) {
        addressBarTop = settings.SNB ? m::kToolStripHeight : 0;
        layout.contentTop = layout.barsHeight;
    } else {
        toolStripTop = H - m::kToolStripHeight;
        addressBarTop = H - m::kAddressBarHeight - (settings.SNB ? m::kToolStripHeight : 0);
        layout.contentTop = m::kTabRowHeight;
    }
    // Both positions give the content the height left after all bars.
    layout.contentHeight = H - layout.barsHeight;
    // Reuses the current contentLeft and mail panel, so an open news list or mail panel keeps its
    // space after a relayout.
    layout.contentWidth = fitContentWidth();

    model.toolbar.applyCaptions(deps_.context.captions);
    model.toolStrip.rect = {0, toolStripTop, W, m::kToolStripHeight};
    model.addressBar.rect = {0, addressBarTop, W, m::kAddressBarHeight};

    // Visibility is applied before the widths are reset and the panel refitted, because the panel
    // width sums only visible buttons.
    model.toolbar.applyVisibility(settings, deps_.context.plugins);
    model.toolbar.resetButtonWidths();

    model.tabStrip.rect.left = m::kTabStripLeft;
    model.tabStrip.rect.width = W - m::kCloseTabWidth;
    model.tabStrip.rect.height = m::kTabStripHeight;
    const int progressLeft = W - (m::kProgressBarWidth + m::kProgressBarRightMargin);
    model.progressBar.rect = {progressLeft, m::kProgressBarTop, m::kProgressBarWidth,
                              m::kProgressBarHeight};
    refitToolbarPanel();
    model.loadingLabel.rect = {progressLeft + m::kLoadingLabelOffset, m::kLoadingLabelTop,
                               m::kLoadingLabelWidth, m::kLoadingLabelHeight};
    model.creditLabel.visible = settings.UCC;
    model.creditLabel.rect = {progressLeft, m::kCreditLabelTop, m::kCreditLabelWidth,
                              m::kCreditLabelHeight};
    model.logo.rect = {progressLeft, m::kLogoTop, m::kLogoWidth, m::kLogoHeight};
    model.logo.visible = !model.logoFile.empty() && !settings.UCC;

    // The browser at element 0 is placed as well as the tab browsers.
    if (Browser* templateBrowser = deps_.tabs.browser(0)) {
        templateBrowser->setGeometry(model.contentRect());
    }
    placeTabBrowsers();
    model.newsList.rect.top = layout.contentTop;
    model.newsList.rect.height = layout.contentHeight;

    // The close-tab button sits directly above the content area, and the tab strip shares its top.
    model.closeTab.rect = {0, layout.contentTop - m::kCloseTabHeight, m::kCloseTabWidth,
                           m::kCloseTabHeight};
    model.tabStrip.rect.top = model.closeTab.rect.top;

    model.addressBar.visible = settings.SAB;
    model.toolStrip.visible = settings.SNB;

    // Address bar controls are placed only when the bar is shown; otherwise they keep their
    // previous rectangles.
    if (settings.SAB) {
        const int goPictureLeft = W - m::kGoPictureRightOffset;
        const int goLabelLeft = goPictureLeft - m::kGoLabelWidth;
        model.goPicture.rect = {goPictureLeft, (m::kAddressBarHeight - m::kGoPictureSize) / 2,
                                m::kGoPictureSize, m::kGoPictureSize};
        model.goLabel.rect = {goLabelLeft, m::kAddressBoxTop, m::kGoLabelWidth,
                              m::kAddressBoxHeight};
        model.addressLabel.rect = {m::kAddressLabelLeft, m::kAddressBoxTop, m::kAddressLabelWidth,
                                   m::kAddressBoxHeight};
        // The address box stretches from its fixed left edge to the Go label, less a gap.
        model.addressBox.rect = {m::kAddressBoxLeft, m::kAddressBoxTop,
                                 goLabelLeft - m::kAddressBoxLeft - m::kAddressBoxGap,
                                 m::kAddressBoxHeight};
    }

    model.searchMenu = Toolbar::searchMenu(settings);

    // With bars at the bottom, the keyboard is lifted above them as well as above the bottom
    // margin.
    const int keyboardTop =
        settings.TBP == kTopPosition
            ? H - m::kKeyboardPanelHeight - m::kKeyboardBottomMargin
            : H - (m::kKeyboardPanelHeight + layout.barsHeight + m::kKeyboardBottomMargin);
    model.keyboardPanel.rect = {(W - m::kKeyboardPanelWidth) / 2, keyboardTop,
                                m::kKeyboardPanelWidth, m::kKeyboardPanelHeight};

    model.padlock.rect = {progressLeft - m::kPadlockOffset, m::kPadlockTop, m::kPadlockSize,
                          m::kPadlockSize};
    model.padlockLabel.rect = {progressLeft - m::kPadlockLabelOffset, m::kPadlockLabelTop,
                               m::kPadlockLabelWidth, m::kPadlockLabelHeight};

    // Runs after the toolbar's visibility is set, so the lock works on the buttons this layout
    // made visible.
    deps_.disclaimerLock.applyOnLayout();
    model.changed.emit();
}

void MainWindowPresenter::PluginsChanged() {
    deps_.model.toolbar.applyVisibility(deps_.context.settings, deps_.context.plugins);
    refitToolbarPanel();
    deps_.model.changed.emit();
}

double MainWindowPresenter::VisibleButtonsWidth() const {
    return deps_.model.toolbar.VisibleButtonsWidth();
}

void MainWindowPresenter::ClickToolbarButton(int number) {
    const ToolbarButton* button = deps_.model.toolbar.button(number);
    // Clicks on unknown, hidden or disabled buttons are dropped, and so is every click while the
    // toolbar panel is disabled.
    if (button == nullptr || !button->visible || !button->enabled) return;
    if (!deps_.model.toolbarPanel.enabled) return;
    dispatch(button->key);
}

void MainWindowPresenter::ClickToolbarKey(const std::string& key) {
    // Goes through ClickToolbarButton so a click by key passes the same checks.
    const ToolbarButton* button = deps_.model.toolbar.buttonByKey(key);
    if (button == nullptr) return;
    ClickToolbarButton(button->number);
}

void MainWindowPresenter::ClickSearchMenu(int entry) {
    const std::vector<SearchMenuEntry>& menu = deps_.model.searchMenu;
    if (entry < 0 || entry >= static_cast<int>(menu.size())) return;
    Browser* current = deps_.tabs.currentBrowser();
    if (current == nullptr) return;
    // The entry's text is used as the address; focus then passes through the tab strip to the
    // page.
    current->navigate(menu[entry].text);
    deps_.focus.focusTabStrip();
    current->setFocus();
}

void MainWindowPresenter::ClickProgressBar() {
    deps_.hooks.showAdminLogin();
}

void MainWindowPresenter::ShowNewsPanel(PanelVisibility visibility) {
    MainWindowModel& model = deps_.model;
    const bool show = visibility == PanelVisibility::Shown;
    // Returns when the list is already in the requested state, so the content area is never
    // shifted twice.
    if (model.newsList.visible == show) return;
    model.newsEntries.clear();

    LayoutValues& layout = model.layout;
    if (show) {
        // Example: a 15000-twip window gives a 3000-twip list, and the content moves right by 3000
        // plus the gap.
        const int listWidth = model.windowWidth / 5;
        model.newsList.rect.left = 0;
        model.newsList.rect.width = listWidth;
        model.newsColumnWidth = listWidth - m::kNewsColumnMargin;
        layout.contentLeft += listWidth + m::kNewsListGap;
        model.newsEntries = deps_.hooks.newsEntries();
    } else {
        // Hiding puts the content back at the left edge.
        layout.contentLeft = 0;
    }
    layout.contentWidth = fitContentWidth();

    model.newsList.rect.top = layout.contentTop;
    model.newsList.rect.height = layout.contentHeight;
    placeTabBrowsers();
    model.newsList.visible = show;
    // The closing entry is appended in both branches, so a hidden list still holds it.
    model.newsEntries.push_back({"Close Feeds", 2});
    model.changed.emit();
}

void MainWindowPresenter::ShowChatBar(PanelVisibility visibility) {
    MainWindowModel& model = deps_.model;
    const bool show = visibility == PanelVisibility::Shown;
    if (model.chatBar.visible == show) return;

    LayoutValues& layout = model.layout;
    // The bar's top is taken from the content bottom before it shrinks; showing and hiding change
    // the height by the same amount, so the pair cancels.
    const int barTop = layout.contentTop + layout.contentHeight - m::kChatBarOffset;
    const int barSpace = m::kChatBarHeight + m::kChatBarGap;
    layout.contentHeight += show ? -barSpace : barSpace;
    placeTabBrowsers();

    model.chatBar.rect = {0, barTop, model.windowWidth, m::kChatBarHeight};
    model.chatBar.visible = show;
    fitPanelHeights();

    // The chat list sits directly above the bar, across the full window width.
    model.chatList.rect = {0, barTop - m::kChatListHeight, model.windowWidth, m::kChatListHeight};
    model.chatList.visible = show;
    model.changed.emit();
}

void MainWindowPresenter::ShowMailPanel(PanelVisibility visibility, const std::string& mailtoText) {
    MainWindowModel& model = deps_.model;
    LayoutValues& layout = model.layout;
    const int W = model.windowWidth;
    // Example: in a 15000-twip window the panel is 5000 wide at left 10000, as tall as the
    // content.
    const int panelWidth = W / 3;
    model.mailPanel.rect = {W - panelWidth, layout.contentTop, panelWidth, layout.contentHeight};

    if (visibility == PanelVisibility::Hidden) {
        if (!model.mailPanel.visible) return;
        model.mailPanel.visible = false;
        // Closing recomputes the left edge from the news list, the only other panel that moves it.
        layout.contentLeft =
            model.newsList.visible ? model.newsList.rect.width + m::kNewsListGap : 0;
        layout.contentWidth = fitContentWidth();
        placeTabBrowsers();
        model.changed.emit();
        return;
    }

    // Opening an open panel only replaces its contents.
    model.mailPanel.visible = true;
    // Showing leaves contentLeft alone; fitContentWidth removes the panel's width and gap from the
    // right.
    layout.contentWidth = fitContentWidth();
    placeTabBrowsers();
    deps_.hooks.refitMailFields(model.mailPanel.rect);
    deps_.hooks.fillMailPanel(mailtoText);
    model.changed.emit();
}

void MainWindowPresenter::ShowKeyboardPanel(PanelVisibility visibility) {
    MainWindowModel& model = deps_.model;
    const bool show = visibility == PanelVisibility::Shown;
    if (model.keyboardPanel.visible == show) return;

    LayoutValues& layout = model.layout;
    const int panelSpace = m::kKeyboardPanelHeight + m::kKeyboardPanelGap;
    layout.contentHeight += show ? -panelSpace : panelSpace;
    // The chat bar follows the new content bottom when the keyboard hides, or when it shows while
    // the bar is visible.
    if (!show || model.chatBar.visible) {
        model.chatBar.rect.top = layout.contentTop + layout.contentHeight + m::kChatBarGap;
    }
    placeTabBrowsers();
    model.keyboardPanel.visible = show;
    fitPanelHeights();
    if (ToolbarButton* keyboard = model.toolbar.button(Toolbar::kKeyboardButton)) {
        // The Keyboard button stays disabled while the panel is open, so it cannot be opened
        // twice.
        keyboard->enabled = !show;
    }
    model.changed.emit();
}

void MainWindowPresenter::ShowControlBanners(PanelVisibility visibility) {
    MainWindowModel& model = deps_.model;
    const bool show = visibility == PanelVisibility::Shown;
    // The banners are centred vertically and placed on every call, even when hiding them.
    const int top = (model.windowHeight - m::kBannerHeight) / 2;
    model.leftBanner.rect = {m::kLeftBannerLeft, top, m::kBannerWidth, m::kBannerHeight};
    model.rightBanner.rect = {model.windowWidth - m::kRightBannerRightMargin - m::kBannerWidth, top,
                              m::kBannerWidth, m::kBannerHeight};
    model.leftBanner.visible = show;
    model.rightBanner.visible = show;
    model.changed.emit();
}

void MainWindowPresenter::SetCreditPanelsEnabled(PanelsEnabled enabled) {
    deps_.model.addressBar.enabled = enabled == PanelsEnabled::Yes;
    // Disabling the toolbar panel also makes ClickToolbarButton ignore every button.
    deps_.model.toolbarPanel.enabled = enabled == PanelsEnabled::Yes;
    deps_.model.changed.emit();
}

void MainWindowPresenter::SetKeyboardTarget(KeyboardTarget target) {
    deps_.model.keyboardTarget = target;
    deps_.model.changed.emit();
}

void MainWindowPresenter::dispatch(const std::string& key) {
    const KioskSettings& settings = deps_.context.settings;
    const int current = deps_.tabs.currentElement();
    if (key == "Back") return deps_.tabs.BrowserCommand("GoBack", current);
    if (key == "Forward") return deps_.tabs.BrowserCommand("GoForward", current);
    if (key == "Stop") return deps_.tabs.BrowserCommand("Stop", current);
    if (key == "Refresh") return deps_.tabs.BrowserCommand("Refresh", current);
    if (key == "Home") return navigateCurrent(settings.DHP);
    if (key == "Config") return navigateCurrent("about:config");
    if (key == "Search") return navigateCurrent(settings.PSE);
    if (key == "Mail") return navigateCurrent(settings.WMS);
    if (key == "Print") return print();
    if (key == "Keyboard") {
        // Each opening starts in lower case.
        deps_.model.keyboardKeys.SetLetterCase(LetterCase::Lower);
        return ShowKeyboardPanel(PanelVisibility::Shown);
    }
    if (key == "News") {
        // The news list opens before the current tab goes to the news page.
        ShowNewsPanel(PanelVisibility::Shown);
        return navigateCurrent(settings.DNP);
    }
    if (key == "Chat") return deps_.hooks.startInstantMessaging();
    if (key == "New Tab") return deps_.tabs.OpenNewTab();
    if (key == "Up") return sendPageKey("Prior");
    if (key == "Down") return sendPageKey("Next");
    // Keys matching none of these do nothing.
    if (key == "Log Off") return deps_.hooks.logOff();
}

void MainWindowPresenter::navigateCurrent(const std::string& url) {
    Browser* current = deps_.tabs.currentBrowser();
    if (current == nullptr) return;
    current->navigate(url);
}

void MainWindowPresenter::sendPageKey(const std::string& keyName) {
    Browser* current = deps_.tabs.currentBrowser();
    if (current == nullptr) return;
    // Moving the focus through the main window puts the page body in charge of
    // the key even when a field of the page had the focus.
    deps_.focus.focusMainWindow();
    current->sendPageKey(keyName);
}

void MainWindowPresenter::print() {
    const PluginFlags& plugins = deps_.context.plugins;
    // Printing needs the print plugin registered and its mode equal to kPrintMode; otherwise the
    // click is silently ignored.
    if (!plugins.printPluginRegistered || plugins.printMode != kPrintMode) return;
    Browser* current = deps_.tabs.currentBrowser();
    if (current == nullptr) return;

    std::string error;
    bool printed = false;
    try {
        if (current->canPrint()) {
            const PrintResult result = current->print();
            printed = result == PrintResult::Printed;
            if (result == PrintResult::Failed) error = "The page could not be printed";
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Any outcome other than Printed, including a page that cannot print or an exception, shows
    // the style 4 error box.
    if (!printed) {
        deps_.messageBox.Show("Sorry, unable to print this page.", 4, "Print Error");
    }
    deps_.log.print(current->url() + "\t" + (printed ? "OK" : "Failed"));
    // A second line carries the error text when there is one; a page that cannot print logs only
    // "Failed".
    if (!error.empty()) deps_.log.print(error + "\tFailed");
}

void MainWindowPresenter::refitToolbarPanel() {
    MainWindowModel& model = deps_.model;
    // The exact width is kept apart from the rectangle, which rounds it to whole twips.
    model.toolbarPanelWidth = model.toolbar.VisibleButtonsWidth() + m::kToolbarPanelMargin;
    model.toolbarPanel.rect = {0, 0, static_cast<int>(std::lround(model.toolbarPanelWidth)),
                               m::kToolStripHeight};
}

int MainWindowPresenter::fitContentWidth() const {
    const MainWindowModel& model = deps_.model;
    int width = model.windowWidth - model.layout.contentLeft;
    // An open mail panel takes its width plus a gap off the right side.
    if (model.mailPanel.visible) width -= model.mailPanel.rect.width + m::kMailPanelGap;
    return width;
}

void MainWindowPresenter::placeTabBrowsers() {
    const TwipsRect rect = deps_.model.contentRect();
    for (Browser* tab : deps_.tabs.tabBrowsers())
        tab->setGeometry(rect);
}

void MainWindowPresenter::fitPanelHeights() {
    MainWindowModel& model = deps_.model;
    model.newsList.rect.height = model.layout.contentHeight;
    model.mailPanel.rect.height = model.layout.contentHeight;
    // The mail fields are refitted after each height change so they follow the panel.
    deps_.hooks.refitMailFields(model.mailPanel.rect);
}

}  // namespace paloma
