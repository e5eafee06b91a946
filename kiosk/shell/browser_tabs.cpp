/*
 * Owns the kiosk's tab browsers and keeps the main window model in step with them. Element 0 is a
 * hidden template browser and element 1 is the first tab, which cannot be closed. tabMap_ lists
 * the element at each 1-based tab position, and these methods keep it parallel to model.tabs.
 * Browser events arrive through one TabBrowserEvents object per element and update captions,
 * progress, padlock and address; replacedUrl_ remembers the address behind each error page the
 * kiosk wrote. Unloaded browsers wait in graveyard_ and are freed by a zero-delay timer, guarded
 * by the alive_ flag the destructor clears.
 */
#include "kiosk/shell/browser_tabs.h"

#include <algorithm>
#include <utility>

#include "kiosk/shell/kiosk_error_page.h"

namespace paloma {

namespace {

// These are element numbers; tab positions are separate and start at 1.
constexpr int kTemplateElement = 0;
constexpr int kFirstElement = 1;
// This is the address reported by pages the kiosk writes itself; showAddressOf shows the title of
// such a page instead.
constexpr const char* kWrittenPageAddress = "http:///";
constexpr const char* kInsertCreditTitle = "Insert Credit";

}  // namespace

BrowserTabs::BrowserTabs(BrowserTabsDependencies deps) : deps_(deps) {
    // The model starts with one tab, selected, before any browser exists.
    deps_.model.tabs.assign(1, TabState{});
    deps_.model.selectedTab = 1;
}

BrowserTabs::~BrowserTabs() {
    *alive_ = false;
    // alive_ has just been cleared, so a pending graveyard timer returns without touching this
    // object.
    destroyBrowsers();
}

void BrowserTabs::CreateTemplate() {
    // Repeated calls are ignored once the template exists.
    if (browser(kTemplateElement) != nullptr) return;
    Browser* created = createElement(kTemplateElement, BrowserRole::Template);
    // On failure, createElement has already logged it and stored nothing.
    if (created == nullptr) return;
    created->setVisible(false);
    AttachCustomiser(kTemplateElement);
}

void BrowserTabs::CreateFirstTab() {
    if (browser(kFirstElement) != nullptr) return;
    Browser* created = createElement(kFirstElement, BrowserRole::Tab);
    if (created == nullptr) return;
    AttachCustomiser(kFirstElement);
    created->setGeometry(deps_.model.contentRect());
    created->setVisible(true);
    created->navigate("about:blank");
}

Browser* BrowserTabs::browser(int element) const {
    const auto found = elements_.find(element);
    if (found == elements_.end()) return nullptr;
    return found->second.browser.get();
}

int BrowserTabs::currentElement() const {
    // Returns -1, which names no element, when the selected position is outside tabMap_.
    if (currentTab_ < 1 || currentTab_ > static_cast<int>(tabMap_.size())) return -1;
    return tabMap_[currentTab_ - 1];
}

Browser* BrowserTabs::currentBrowser() const {
    return browser(currentElement());
}

std::vector<Browser*> BrowserTabs::tabBrowsers() const {
    std::vector<Browser*> browsers;
    for (int element : tabMap_) {
        // Positions whose browser is missing are skipped, so the list can be shorter than tabMap_.
        if (Browser* tab = browser(element)) browsers.push_back(tab);
    }
    return browsers;
}

void BrowserTabs::OpenNewTab() {
    OpenInNewTab("about:blank");
}

void BrowserTabs::OpenInNewTab(const std::string& url) {
    Browser* opened = onNewWindow(currentElement());
    if (opened == nullptr) return;
    opened->navigate(url);
}

void BrowserTabs::CloseCurrentTab() {
    if (currentTab_ == 1) {
        // The first tab stays open; trying to close it only shows this message.
        deps_.messageBox.Show("You cannot close this tab.", 7, "Cannot Close Tab");
        return;
    }
    closeTabAt(currentTab_);
}

void BrowserTabs::SelectTab(int position) {
    const int count = static_cast<int>(tabMap_.size());
    // The position is clamped into 1..count, so 0 selects the first tab and a position past the
    // end selects the last.
    currentTab_ = std::clamp(position, 1, count);
    deps_.model.selectedTab = currentTab_;
    for (int p = 1; p <= count; ++p) {
        if (Browser* tab = browser(tabMap_[p - 1])) tab->setVisible(p == currentTab_);
    }
    Browser* current = currentBrowser();
    if (current != nullptr) {
        showAddressOf(*current);
        // The box shows the selected tab's address, and the customiser is attached again on every
        // selection.
        AttachCustomiser(currentElement());
    }
    // Close Tab is usable on every tab except the first.
    deps_.model.closeTab.enabled = currentTab_ != 1;
    updateCloseTabToolTip();
    deps_.model.changed.emit();
}

void BrowserTabs::BrowserCommand(const std::string& command, int element) {
    Browser* target = browser(element);
    if (target == nullptr) return;
    if (command == "GoBack") {
        target->goBack();
        return;
    }
    if (command == "GoForward") {
        target->goForward();
        return;
    }
    if (command == "Stop") {
        target->stop();
        return;
    }
    if (command != "Refresh") return;
    // Reloading an error page the kiosk wrote would only show it again; load
    // the address it replaced instead.
    const auto replaced = replacedUrl_.find(element);
    if (replaced != replacedUrl_.end()) {
        const std::string url = replaced->second;
        // The address is erased before navigating, so a later Refresh reloads normally.
        replacedUrl_.erase(replaced);
        target->navigate(url);
    } else {
        target->reload();
    }
    // The box follows the target even when it is not the selected tab.
    showAddressOf(*target);
    deps_.model.changed.emit();
}

void BrowserTabs::AttachCustomiser(int element) {
    Browser* target = browser(element);
    if (target == nullptr) return;
    // The page context menu is available only in control mode.
    target->setContextMenuEnabled(deps_.context.controlMode());
    // Ctrl + letter and Ctrl + digit accelerators are all switched off.
    for (int code = 65; code <= 90; ++code)
        target->setCtrlAcceleratorEnabled(code, false);
    for (int code = 48; code <= 57; ++code)
        target->setCtrlAcceleratorEnabled(code, false);
    for (int code = 97; code <= 122; ++code)
        target->setCtrlAcceleratorEnabled(code, false);
}

void BrowserTabs::CloseAllTabsButFirst() {
    // The loop walks down from the last position so an erase never shifts a position still to be
    // visited; tabMap_ and model.tabs lose the same entry each time.
    for (int position = static_cast<int>(tabMap_.size()); position >= 2; --position) {
        unloadElement(tabMap_[position - 1]);
        tabMap_.erase(tabMap_.begin() + (position - 1));
        deps_.model.tabs.erase(deps_.model.tabs.begin() + (position - 1));
    }
    // The reset refusal flag means the next refusal at the tab limit is logged again; SelectTab
    // then refreshes visibility, the address and Close Tab.
    tabMap_.assign(1, kFirstElement);
    refusalLogged_ = false;
    SelectTab(1);
}

void BrowserTabs::ReleaseAllBrowsers() {
    // This destroys every browser, the template and first tab included, and resets the state to
    // one tab at position 1 with Close Tab off. Unlike SelectTab, it emits no change.
    destroyBrowsers();
    tabMap_.assign(1, kFirstElement);
    currentTab_ = 1;
    deps_.model.tabs.assign(1, TabState{});
    deps_.model.selectedTab = 1;
    deps_.model.closeTab.enabled = false;
    refusalLogged_ = false;
}

NavigationDecision BrowserTabs::onBeforeNavigate(int element, const NavigationRequest& request) {
    // The template is never gated.
    if (element == kTemplateElement) return NavigationDecision::Allow;
    const NavigationDecision decision = deps_.gate.decide(element, request);
    // The remembered address is forgotten only for an allowed main-frame load that is not a data:
    // URL; refused, subframe and data: loads keep it for Refresh.
    if (decision == NavigationDecision::Allow && request.isMainFrame &&
        request.url.rfind("data:", 0) != 0) {
        replacedUrl_.erase(element);
    }
    return decision;
}

Browser* BrowserTabs::onNewWindow(int /*sourceElement*/) {
    // The request is refused at kMaxTabs tabs. The log line is written once, until a tab closes or
    // the tabs are reset.
    if (static_cast<int>(tabMap_.size()) >= kMaxTabs) {
        if (!refusalLogged_) {
            deps_.log.event("!! New window refused: " + std::to_string(kMaxTabs) +
                            " tabs are open");
            refusalLogged_ = true;
        }
        return nullptr;
    }
    // The new element is one above the largest element in tabMap_: {1, 4} gives 5, so no two live
    // tabs share a number.
    const int element = 1 + *std::max_element(tabMap_.begin(), tabMap_.end());
    Browser* created = createElement(element, BrowserRole::Tab);
    if (created == nullptr) return nullptr;
    tabMap_.push_back(element);
    // Every tab browser has the place of the one that asked for the window.
    created->setGeometry(deps_.model.contentRect());
    created->setVisible(true);
    deps_.model.tabs.push_back(TabState{});
    // Selecting the new last position hides the others, shows its address and attaches the
    // customiser.
    SelectTab(static_cast<int>(tabMap_.size()));
    return created;
}

void BrowserTabs::onWindowClosing(int element) {
    if (element == kFirstElement) return;
    const int position = positionOf(element);
    // An unknown element gives position 0 and is ignored.
    if (position < 2) return;
    closeTabAt(position);
}

void BrowserTabs::onTitleChanged(int element, const std::string& title) {
    const int position = positionOf(element);
    if (position >= 1) {
        TabState& tab = deps_.model.tabs[position - 1];
        tab.caption = tabCaption(title);
        tab.toolTip = "Open: " + title;
        updateCloseTabToolTip();
        deps_.model.changed.emit();
    }
    // The disclaimer lock sees every title, including titles from elements that have no tab
    // position.
    deps_.disclaimerLock.applyOnTitleChange(title);

    const KioskSettings& settings = deps_.context.settings;
    // Only with settings.UCC set, exactly this title and credit above zero is the tab sent to
    // settings.DHP.
    if (settings.UCC && title == kInsertCreditTitle && deps_.context.credit.creditAboveZero()) {
        if (Browser* target = browser(element)) target->navigate(settings.DHP);
    }
}

void BrowserTabs::onProgressChanged(int element, int value, int maximum) {
    if (element == kTemplateElement) return;
    ProgressBarState& bar = deps_.model.progressBar;
    bar.minimum = 0;
    // The maximum stays 10 above the reported one unless the value has passed it: 50 of 100 gives
    // a maximum of 110, and 120 of 100 gives 120.
    bar.maximum = maximum < value ? value : maximum + 10;
    // A value of zero or below shows an empty bar and "Done.".
    bar.value = value <= 0 ? 0 : value;
    deps_.model.loadingLabel.text = value <= 0 ? "Done." : "Opening...";
    deps_.model.changed.emit();
}

void BrowserTabs::onSecureLockChanged(int level) {
    // Any nonzero level shows the padlock and its label.
    deps_.model.padlock.visible = level != 0;
    deps_.model.padlockLabel.visible = level != 0;
    deps_.model.changed.emit();
}

void BrowserTabs::onDownloadBegin(int element) {
    Browser* source = browser(element);
    deps_.log.debug("URL BEGIN: " + (source != nullptr ? source->url() : std::string()));
}

void BrowserTabs::onDownloadComplete(int element) {
    Browser* source = browser(element);
    deps_.log.debug("URL COMPLETE: " + (source != nullptr ? source->url() : std::string()));
}

void BrowserTabs::onNavigateComplete(const std::string& url) {
    // The box text is set directly, for whichever browser reported it, without the Go tool tips
    // that AddressBar::SetText updates.
    deps_.model.addressBox.text = url;
    deps_.model.changed.emit();
}

void BrowserTabs::onDocumentComplete(int element, const std::string& url, bool isTopFrame) {
    deps_.hooks.documentComplete(element, url, isTopFrame);
}

NavigationDecision BrowserTabs::onNavigateError(int element, const std::string& url, int status,
                                                bool isTopFrame) {
    return deps_.hooks.navigateError(element, url, status, isTopFrame);
}

void BrowserTabs::onFocus(int element) {
    deps_.model.keyboardTarget = {KeyboardTarget::Kind::TabBrowser, element};
    deps_.model.changed.emit();
}

void BrowserTabs::onRendererGone(int element) {
    // The template is never shown; it gets a fresh page process on its next use.
    if (element == kTemplateElement) return;
    Browser* crashed = browser(element);
    if (crashed == nullptr) return;
    const auto replaced = replacedUrl_.find(element);
    // If the tab already shows a written error page, the remembered address is reused rather than
    // that page's own address.
    const std::string url = replaced != replacedUrl_.end() ? replaced->second : crashed->url();
    deps_.log.event("!! Page stopped unexpectedly, error page shown for " + url);
    crashed->setHtml(KioskErrorPage::rendererGone(url, crashed->title()), url);
    // The address is remembered so that Refresh loads it again instead of the error page.
    replacedUrl_[element] = url;
}

std::string BrowserTabs::tabCaption(const std::string& title) {
    std::string caption;
    caption.reserve(title.size());
    for (char c : title) {
        caption += c;
        // Each & is doubled: "A&B" becomes "A&&B".
        if (c == '&') caption += '&';
    }
    return caption;
}

Browser* BrowserTabs::createElement(int element, BrowserRole role) {
    Element entry;
    // The events object is created first and stored in elements_ next to the browser that points
    // to it.
    entry.events = std::make_unique<TabBrowserEvents>(*this, element);
    entry.browser = deps_.factory.createBrowser(role);
    // On failure the entry, its events object included, is dropped and null is returned.
    if (!entry.browser) {
        deps_.log.event("!! Browser " + std::to_string(element) + " could not be created");
        return nullptr;
    }
    entry.browser->setEvents(entry.events.get());
    Browser* created = entry.browser.get();
    // This replaces any entry already stored under this element.
    elements_[element] = std::move(entry);
    return created;
}

void BrowserTabs::unloadElement(int element) {
    const auto found = elements_.find(element);
    if (found == elements_.end()) return;
    if (found->second.browser) {
        // The browser is detached and hidden first, so no later event reaches this object and
        // nothing shows while it waits in graveyard_.
        found->second.browser->setEvents(nullptr);
        found->second.browser->setVisible(false);
    }
    // The browser may be inside one of its own events right now (a page
    // closing its window): destroy it once that event has returned.
    graveyard_.push_back(std::move(found->second));
    elements_.erase(found);
    replacedUrl_.erase(element);
    std::weak_ptr<bool> alive = alive_;
    // The zero-delay timer runs after the current event returns. alive is checked because the
    // timer may fire after this object is gone or has begun destruction.
    deps_.timers.singleShot(0, [this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        emptyGraveyard();
    });
}

void BrowserTabs::closeTabAt(int position) {
    // Position 1 and positions past the end are refused; afterwards the tab before the closed one
    // is selected, so closing 3 selects 2.
    if (position < 2 || position > static_cast<int>(tabMap_.size())) return;
    deps_.model.tabs.erase(deps_.model.tabs.begin() + (position - 1));
    unloadElement(tabMap_[position - 1]);
    tabMap_.erase(tabMap_.begin() + (position - 1));
    refusalLogged_ = false;
    SelectTab(position - 1);
}

int BrowserTabs::positionOf(int element) const {
    const auto found = std::find(tabMap_.begin(), tabMap_.end(), element);
    if (found == tabMap_.end()) return 0;
    // The result is a 1-based position, or 0 when the element is not in tabMap_.
    return static_cast<int>(found - tabMap_.begin()) + 1;
}

void BrowserTabs::showAddressOf(Browser& shown) {
    const std::string url = shown.url();
    deps_.model.addressBox.text = url == kWrittenPageAddress ? shown.title() : url;
}

void BrowserTabs::updateCloseTabToolTip() {
    const int index = deps_.model.selectedTab - 1;
    // The tooltip is left as it is when the selected position has no TabState.
    if (index < 0 || index >= static_cast<int>(deps_.model.tabs.size())) return;
    deps_.model.closeTab.toolTip = "Close: " + deps_.model.tabs[index].caption;
}

void BrowserTabs::emptyGraveyard() {
    // This frees every parked browser at once, including any parked by later unloads before the
    // timer fired.
    graveyard_.clear();
}

void BrowserTabs::destroyBrowsers() {
    for (auto& [element, entry] : elements_) {
        // Each browser is detached from its events object before the map frees both.
        if (entry.browser) entry.browser->setEvents(nullptr);
    }
    elements_.clear();
    graveyard_.clear();
    replacedUrl_.clear();
}

}  // namespace paloma
