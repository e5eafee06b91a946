#pragma once

#include "kiosk/gate/page_completion.h"
#include "platform/ports/browser_events.h"

namespace paloma {

// The events of the hidden home-page test browser, which is never gated: its
// completion and its errors end the test that "about:apply" runs.
class UrlTestBrowserEvents : public BrowserEvents {
public:
    explicit UrlTestBrowserEvents(PageCompletion& completion) : completion_(completion) {}

    void onNavigateComplete(const std::string& url) override;
    NavigationDecision onNavigateError(const std::string& url, int status,
                                       bool isTopFrame) override;

private:
    PageCompletion& completion_;
};

}  // namespace paloma
