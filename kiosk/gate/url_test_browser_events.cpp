/*
 * Forwards the test browser's two events to PageCompletion's URL-test handlers. The completed
 * address is ignored, and every error is answered with Cancel whatever the frame.
 */
#include "kiosk/gate/url_test_browser_events.h"

namespace paloma {

void UrlTestBrowserEvents::onNavigateComplete(const std::string& /*url*/) {
    completion_.UrlTestNavigateComplete();
}

NavigationDecision UrlTestBrowserEvents::onNavigateError(const std::string& url, int status,
                                                         bool /*isTopFrame*/) {
    completion_.UrlTestNavigateError(url, status);
    return NavigationDecision::Cancel;
}

}  // namespace paloma
