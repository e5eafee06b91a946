#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports/browser.h"

namespace paloma {

class FakeBrowser;

// The browsers of one FakeBrowserFactory that still exist.
struct FakeBrowserRegistry {
    std::vector<FakeBrowser*> live;
};

enum class LoadCompletion {
    Immediate,  // an allowed navigation completes within the call
    Manual,     // it stays busy until finishLoad() or failLoad()
};

enum class FrameKind { Main, Sub };

enum class BrowserCommand { Back, Forward, Stop, Reload, ClearHistory };

struct SetHtmlCall {
    std::string html;
    std::string baseUrl;

    friend bool operator==(const SetHtmlCall&, const SetHtmlCall&) = default;
};

// A browser without an engine. It records what the code asked of it and lets
// the test play the page and the user: every navigation, typed by the code or
// clicked by the test, passes onBeforeNavigate first; an allowed one loads
// and reports, in the order a real engine does, onDownloadBegin, then (when
// complete) onNavigateComplete, onTitleChanged, onDocumentComplete and
// onDownloadComplete. Handlers may destroy the browser while it reports.
// History is not simulated: goBack and the like are only recorded.
class FakeBrowser : public Browser {
public:
    FakeBrowser(BrowserRole role, int session, std::shared_ptr<FakeBrowserRegistry> registry);
    ~FakeBrowser() override;
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // BrowserNavigation: navigate() is a typed navigation through the gate.
    void navigate(const std::string& url) override;
    void goBack() override { commands_.push_back(BrowserCommand::Back); }
    void goForward() override { commands_.push_back(BrowserCommand::Forward); }
    void stop() override;
    void reload() override { commands_.push_back(BrowserCommand::Reload); }
    std::string url() const override { return url_; }
    std::string title() const override { return title_; }
    bool isBusy() const override { return pendingLoad_.has_value(); }
    void clearHistory() override { commands_.push_back(BrowserCommand::ClearHistory); }

    // BrowserDocument: setHtml shows the page at once, takes the title from
    // its <title> and reports only a title change, no navigation events.
    void setHtml(const std::string& html, const std::string& baseUrl) override;
    std::optional<std::vector<std::string>> links() override { return links_; }
    std::optional<std::string> fieldValue(const std::string& idOrName) override;
    bool setFieldValue(const std::string& idOrName, const std::string& value) override;

    // BrowserPrinting.
    bool canPrint() override { return canPrint_; }
    PrintResult print() override;

    // BrowserView.
    void setGeometry(const TwipsRect& rect) override { geometry_ = rect; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }
    void setFocus() override { ++focusRequests_; }
    void sendPageKey(const std::string& keyName) override { pageKeys_.push_back(keyName); }
    void setContextMenuEnabled(bool enabled) override { contextMenuEnabled_ = enabled; }
    void setCtrlAcceleratorEnabled(int keyCode, bool enabled) override {
        ctrlAccelerators_[keyCode] = enabled;
    }
    void setScriptDialogs(ScriptDialogs mode) override { scriptDialogs_ = mode; }

    void setEvents(BrowserEvents* events) override { events_ = events; }

    // --- The test plays the page and the user. ---
    // A navigation the page or the user starts (a link, a form, a redirect).
    NavigationDecision requestNavigation(const std::string& url, NavigationKind kind,
                                         FrameKind frame = FrameKind::Main);
    NavigationDecision requestNavigation(const NavigationRequest& request);
    void setLoadCompletion(LoadCompletion completion) { completion_ = completion; }
    // Completes the running load; false when none is running.
    bool finishLoad();
    // Fails the running load with an HTTP status or mapped engine error: the
    // old page stays, onNavigateError and onDownloadComplete are reported.
    std::optional<NavigationDecision> failLoad(int status);
    // The title a page reports once loaded; the address itself otherwise.
    void setPageTitle(const std::string& url, const std::string& title) { titles_[url] = title; }

    Browser* fireNewWindow();
    void fireWindowClosing();
    void fireTitleChanged(const std::string& title);
    void fireProgressChanged(int value, int maximum);
    void fireSecureLockChanged(int level);
    NavigationDecision fireNavigateError(const std::string& url, int status,
                                         FrameKind frame = FrameKind::Main);
    NavigationDecision fireDownloadRequested(const std::string& url);
    void fireFocus();
    void fireRendererGone();
    BrowserEvents* events() const { return events_; }

    // Scripted answers.
    void setLinks(std::optional<std::vector<std::string>> links) { links_ = std::move(links); }
    void setField(const std::string& idOrName, const std::string& value) {
        fields_[idOrName] = value;
    }
    void setCanPrint(bool canPrint) { canPrint_ = canPrint; }
    void setPrintResult(PrintResult result) { printResult_ = result; }

    // What the code did.
    BrowserRole role() const { return role_; }
    int session() const { return session_; }
    const std::vector<std::string>& navigations() const { return navigations_; }
    // Main-frame addresses that passed the gate and started loading.
    const std::vector<std::string>& loads() const { return loads_; }
    const std::vector<std::string>& frameLoads() const { return frameLoads_; }
    const std::vector<NavigationRequest>& cancelledNavigations() const { return cancelled_; }
    const std::vector<SetHtmlCall>& setHtmlCalls() const { return setHtmlCalls_; }
    const std::vector<BrowserCommand>& commands() const { return commands_; }
    const std::vector<std::pair<std::string, std::string>>& fieldWrites() const {
        return fieldWrites_;
    }
    std::optional<TwipsRect> geometry() const { return geometry_; }
    int focusRequests() const { return focusRequests_; }
    const std::vector<std::string>& pageKeys() const { return pageKeys_; }
    // Nothing until the code set it.
    std::optional<bool> contextMenuEnabled() const { return contextMenuEnabled_; }
    // Accelerators are enabled until the code disables them.
    bool isCtrlAcceleratorEnabled(int keyCode) const;
    std::optional<ScriptDialogs> scriptDialogs() const { return scriptDialogs_; }
    int prints() const { return prints_; }

private:
    BrowserEvents& handler();
    std::string titleFor(const std::string& url) const;

    BrowserRole role_;
    int session_;
    std::shared_ptr<FakeBrowserRegistry> registry_;
    // Expires when the browser is destroyed, so reporting stops if a handler
    // destroyed it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    BrowserEvents* events_ = nullptr;
    LoadCompletion completion_ = LoadCompletion::Immediate;

    std::string url_;
    std::string title_;
    std::optional<std::string> pendingLoad_;
    std::map<std::string, std::string> titles_;

    std::optional<std::vector<std::string>> links_ = std::vector<std::string>{};
    std::map<std::string, std::string> fields_;
    bool canPrint_ = true;
    PrintResult printResult_ = PrintResult::Printed;

    std::vector<std::string> navigations_;
    std::vector<std::string> loads_;
    std::vector<std::string> frameLoads_;
    std::vector<NavigationRequest> cancelled_;
    std::vector<SetHtmlCall> setHtmlCalls_;
    std::vector<BrowserCommand> commands_;
    std::vector<std::pair<std::string, std::string>> fieldWrites_;
    std::optional<TwipsRect> geometry_;
    bool visible_ = false;
    int focusRequests_ = 0;
    std::vector<std::string> pageKeys_;
    std::optional<bool> contextMenuEnabled_;
    std::map<int, bool> ctrlAccelerators_;
    std::optional<ScriptDialogs> scriptDialogs_;
    int prints_ = 0;
};

}  // namespace paloma
