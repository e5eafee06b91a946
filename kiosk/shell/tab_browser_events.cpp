/*
 * Adapts one tab's browser events to BrowserTabs. Each instance holds the element number of the
 * browser it serves and adds it to every forwarded call, except the secure-lock and
 * navigate-complete events. Return values, such as a navigation decision or a new window's
 * browser, pass back to the browser unchanged, so BrowserTabs makes every decision.
 */
#include "kiosk/shell/tab_browser_events.h"

#include "kiosk/shell/browser_tabs.h"

namespace paloma {

NavigationDecision TabBrowserEvents::onBeforeNavigate(const NavigationRequest& request) {
    // BrowserTabs' decision for this element goes straight back to the browser.
    return tabs_.onBeforeNavigate(element_, request);
}

Browser* TabBrowserEvents::onNewWindow() {
    return tabs_.onNewWindow(element_);
}

void TabBrowserEvents::onWindowClosing() {
    tabs_.onWindowClosing(element_);
}

void TabBrowserEvents::onTitleChanged(const std::string& title) {
    tabs_.onTitleChanged(element_, title);
}

void TabBrowserEvents::onProgressChanged(int value, int maximum) {
    tabs_.onProgressChanged(element_, value, maximum);
}

void TabBrowserEvents::onSecureLockChanged(int level) {
    // Forwarded without the element number. BrowserTabs receives only the level.
    tabs_.onSecureLockChanged(level);
}

void TabBrowserEvents::onDownloadBegin() {
    tabs_.onDownloadBegin(element_);
}

void TabBrowserEvents::onDownloadComplete() {
    tabs_.onDownloadComplete(element_);
}

void TabBrowserEvents::onNavigateComplete(const std::string& url) {
    // Forwarded without the element number. BrowserTabs receives only the URL.
    tabs_.onNavigateComplete(url);
}

void TabBrowserEvents::onDocumentComplete(const std::string& url, bool isTopFrame) {
    tabs_.onDocumentComplete(element_, url, isTopFrame);
}

NavigationDecision TabBrowserEvents::onNavigateError(const std::string& url, int status,
                                                     bool isTopFrame) {
    return tabs_.onNavigateError(element_, url, status, isTopFrame);
}

void TabBrowserEvents::onFocus() {
    tabs_.onFocus(element_);
}

void TabBrowserEvents::onRendererGone() {
    tabs_.onRendererGone(element_);
}

}  // namespace paloma
