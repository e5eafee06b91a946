/*
 * Handles the end of browser navigations. DocumentComplete records history, updates the address
 * and mirror boxes, sends empty loads home, logs, passes the page to feed checking and re-lays out
 * the current browser. NavigateError turns top-frame failures into a search or a generated error
 * page, deferred through a zero-delay timer. The URL test handlers update the home-page test flags
 * in the shared NavigationState. later guards deferred work with the alive_ flag that the
 * destructor clears.
 */
#include "kiosk/gate/page_completion.h"

#include <algorithm>
#include <utility>

#include "kiosk/gate/generated_pages.h"
#include "kiosk/gate/navigation_status.h"
#include "kiosk/gate/search_templates.h"

namespace paloma {

namespace {

// Element 0 is the template browser, which both handlers ignore.
constexpr int kTemplateElement = 0;
// Pages written with setHtml report this address, so the address box shows their title instead.
constexpr const char* kWrittenPageAddress = "http:///";
// Nudging a browser by this much and back makes the page lay itself out again.
constexpr int kRefitNudge = 15;

}  // namespace

PageCompletion::PageCompletion(PageCompletionDependencies deps) : deps_(deps) {}

// Callbacks already queued by later see the cleared flag and do nothing.
PageCompletion::~PageCompletion() {
    *alive_ = false;
}

void PageCompletion::DocumentComplete(int element, const std::string& url) {
    if (element == kTemplateElement) return;
    Browser* completed = deps_.tabs.browser(element);
    if (completed == nullptr) return;

    deps_.state.history.Add(url);
    if (!deps_.state.feedPage) {
        MirrorBoxState& mirror = deps_.model.mirrorBox;
        mirror.text = url;
        // Keeps the caret within the new text: a caret at 20 on a 10-character address becomes 10.
        mirror.caret = std::min(mirror.caret, url.size());
    }
    const std::string shown = completed->url();
    deps_.model.addressBox.text = shown == kWrittenPageAddress ? completed->title() : shown;
    deps_.model.changed.emit();

    // An empty address sends the browser home: to CHP when UCC is on and the credit has run out,
    // otherwise to DHP.
    if (url.empty()) {
        const KioskSettings& settings = deps_.shell.settings;
        const bool creditEnded = settings.UCC && !deps_.shell.credit.creditAboveZero();
        completed->navigate(creditEnded ? settings.CHP : settings.DHP);
    } else {
        completed->setFocus();
    }
    deps_.logs.WriteWebLog("OK:\t" + url);

    // A handler run by the navigation above may have closed the tab.
    if (Browser* still = deps_.tabs.browser(element)) deps_.commands.checkRawFeed(*still, url);
    refit();
    // Links are collected from the current browser, which need not be the one that completed.
    if (!deps_.kiosk.learnMode) return;
    if (Browser* current = deps_.tabs.currentBrowser()) deps_.commands.collectLinks(*current);
}

void PageCompletion::refit() {
    Browser* current = deps_.tabs.currentBrowser();
    if (current == nullptr) return;
    const int position = deps_.tabs.CurrentTab();
    const auto& tabs = deps_.model.tabs;
    // CurrentTab is 1-based against the model's tab list. Tabs whose caption contains the checked
    // text are left as they are.
    if (position >= 1 && position <= static_cast<int>(tabs.size()) &&
        tabs[position - 1].caption.find("Yahoo!") != std::string::npos) {
        return;
    }
    const TwipsRect area = deps_.model.contentRect();
    current->setGeometry(
        {area.left, area.top + kRefitNudge, area.width - kRefitNudge, area.height - kRefitNudge});
    current->setGeometry(area);
}

NavigationDecision PageCompletion::NavigateError(int element, const std::string& url, int status,
                                                 bool isTopFrame) {
    // Errors inside frames are left to the browser.
    if (element == kTemplateElement || !isTopFrame) return NavigationDecision::Allow;
    // Status 500 is cancelled without any replacement page.
    if (status == NavigationStatus::kServerError) return NavigationDecision::Cancel;

    const KioskSettings& settings = deps_.shell.settings;
    // Searching again for a failed search would loop for ever on a kiosk
    // without a network; such a failure gets the error page instead.
    if (NavigationStatus::LeadsNowhere(status) && settings.SFA &&
        !SearchTemplates::IsSearchAddress(url)) {
        const std::string typed = deps_.model.addressBox.text;
        const std::string search = SearchTemplates::SearchAddress(settings.ABSE, typed);
        // Captures copies and looks the browser up again, because the tab may be closed before the
        // timer fires.
        later([this, element, url, typed, search] {
            Browser* failed = deps_.tabs.browser(element);
            if (failed == nullptr) return;
            failed->setHtml(GeneratedPages::SearchingFor(typed), url);
            failed->navigate(search);
        });
        // The failed navigation is allowed, since the deferred navigate replaces it.
        return NavigationDecision::Allow;
    }

    const std::string page =
        GeneratedPages::NavigationError(status, NavigationStatus::Text(status), url);
    later([this, element, url, page] {
        if (Browser* failed = deps_.tabs.browser(element)) failed->setHtml(page, url);
    });
    return NavigationDecision::Cancel;
}

void PageCompletion::UrlTestNavigateComplete() {
    deps_.state.urlTestPending = false;
}

void PageCompletion::UrlTestNavigateError(const std::string& url, int status) {
    const std::string text = NavigationStatus::Text(status);
    // The home-page test is ended before the message box. Both flags are set only after the box is
    // shown, so urlTestFailed is set even though the pending flag is cleared.
    deps_.commands.endHomePageTest();
    deps_.messageBoxes.show(
        MessageIcon::Error, "URL Error",
        "Your Home Page setting returned the following error:\r\n\r\n" + url + "\r\n" + text,
        MessageButtons::Ok);
    deps_.state.urlTestFailed = true;
    deps_.state.urlTestPending = false;
}

// The callback holds only a weak_ptr, so it skips the action once the flag has expired or been set
// to false.
void PageCompletion::later(std::function<void()> action) {
    std::weak_ptr<bool> alive = alive_;
    deps_.timers.singleShot(0, [alive, action = std::move(action)] {
        if (alive.expired() || !*alive.lock()) return;
        action();
    });
}

}  // namespace paloma
