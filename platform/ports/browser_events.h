#pragma once

#include <string>

namespace paloma {

class Browser;

enum class NavigationKind { Typed, Link, FormSubmitted, Redirect, BackForward, Reload, Other };

struct NavigationRequest {
    std::string url;  // fully encoded, as the engine will load it
    NavigationKind kind = NavigationKind::Other;
    bool isMainFrame = true;
    bool userGesture = false;
};

enum class NavigationDecision { Allow, Cancel };

// What a browser reports. The kiosk implements this per browser; every method
// is called on the user-interface thread. Defaults do nothing and allow.
class BrowserEvents {
public:
    virtual ~BrowserEvents() = default;

    // Called before anything of the address loads, for every top-level and
    // frame navigation. Cancel means nothing is requested from the network.
    virtual NavigationDecision onBeforeNavigate(const NavigationRequest&) {
        return NavigationDecision::Allow;
    }
    // A page asks for a new window (target "_blank", window.open). Return the
    // browser that receives it (the kiosk makes it a new tab), or nullptr to
    // refuse the window.
    virtual Browser* onNewWindow() { return nullptr; }
    // A page asks to close its window; the browser itself never closes.
    virtual void onWindowClosing() {}
    virtual void onTitleChanged(const std::string& /*title*/) {}
    virtual void onProgressChanged(int /*value*/, int /*maximum*/) {}
    // 0: not secure; any other value: the page came over a secure connection.
    virtual void onSecureLockChanged(int /*level*/) {}
    virtual void onDownloadBegin() {}
    virtual void onDownloadComplete() {}
    virtual void onNavigateComplete(const std::string& /*url*/) {}
    virtual void onDocumentComplete(const std::string& /*url*/, bool /*isTopFrame*/) {}
    // A navigation failed with an HTTP status or an engine error mapped to a
    // status code. Return Cancel to replace the engine's own error handling.
    virtual NavigationDecision onNavigateError(const std::string& /*url*/, int /*status*/,
                                               bool /*isTopFrame*/) {
        return NavigationDecision::Allow;
    }
    // A file download was asked for (a link or a response the engine cannot
    // show). Nothing is written unless this returns Allow.
    virtual NavigationDecision onDownloadRequested(const std::string& /*url*/) {
        return NavigationDecision::Cancel;
    }
    virtual void onFocus() {}
    // The page's renderer process ended unexpectedly; the browser stays usable.
    virtual void onRendererGone() {}
};

}  // namespace paloma
