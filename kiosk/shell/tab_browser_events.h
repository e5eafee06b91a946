/*
 * An event receiver bound to one browser element: it keeps a reference to the shared BrowserTabs
 * and the element's number, and overrides the BrowserEvents callbacks for navigation, new windows,
 * closing, title, progress, security level, downloads, errors, focus and renderer loss.
 */
#pragma once

#include "platform/ports/browser_events.h"

namespace paloma {

class BrowserTabs;

// Receives the events of one browser element and hands them to the tabs with
// the element's number.
class TabBrowserEvents : public BrowserEvents {
public:
    TabBrowserEvents(BrowserTabs& tabs, int element) : tabs_(tabs), element_(element) {}

    int element() const { return element_; }

    NavigationDecision onBeforeNavigate(const NavigationRequest& request) override;
    Browser* onNewWindow() override;
    void onWindowClosing() override;
    void onTitleChanged(const std::string& title) override;
    void onProgressChanged(int value, int maximum) override;
    void onSecureLockChanged(int level) override;
    void onDownloadBegin() override;
    void onDownloadComplete() override;
    void onNavigateComplete(const std::string& url) override;
    void onDocumentComplete(const std::string& url, bool isTopFrame) override;
    NavigationDecision onNavigateError(const std::string& url, int status,
                                       bool isTopFrame) override;
    void onFocus() override;
    void onRendererGone() override;

private:
    // A reference, not owned: the BrowserTabs must outlive this receiver.
    BrowserTabs& tabs_;
    int element_;
};

}  // namespace paloma
