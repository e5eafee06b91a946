/*
 * Stands in for a browser in tests: calls from the code under test are recorded, and events go to
 * the installed BrowserEvents or, when none is set, to one shared default object. A main-frame
 * navigation first asks onBeforeNavigate, then stays pending until the test calls finishLoad or
 * failLoad, unless completion_ is Immediate. A handler may destroy the browser while it runs, so
 * methods keep a weak_ptr to alive_ and stop touching members once it expires. A browser built
 * with a registry lists itself there while it exists.
 */
#include "platform/fake/fake_browser.h"

#include <algorithm>
#include <cctype>

namespace paloma {
namespace {

// A browser whose code side set no events gets the port's defaults.
BrowserEvents& defaultEvents() {
    // One object shared by every fake without its own events.
    static BrowserEvents defaults;
    return defaults;
}

std::string lowered(const std::string& text) {
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Searches a lowered copy but cuts from the original, which has the same offsets because lowering
// is per byte; "<TITLE>Hi</Title>" gives "Hi", and a missing closing tag gives nothing.
std::optional<std::string> titleOf(const std::string& html) {
    const std::string lower = lowered(html);
    const std::size_t open = lower.find("<title>");
    if (open == std::string::npos) return std::nullopt;
    const std::size_t start = open + 7;
    const std::size_t close = lower.find("</title>", start);
    if (close == std::string::npos) return std::nullopt;
    return html.substr(start, close - start);
}

}  // namespace

FakeBrowser::FakeBrowser(BrowserRole role, int session,
                         std::shared_ptr<FakeBrowserRegistry> registry)
    : role_(role), session_(session), registry_(std::move(registry)) {
    if (registry_) registry_->live.push_back(this);
}

FakeBrowser::~FakeBrowser() {
    if (registry_) std::erase(registry_->live, this);
}

void FakeBrowser::navigate(const std::string& url) {
    navigations_.push_back(url);
    requestNavigation(url, NavigationKind::Typed);
}

void FakeBrowser::stop() {
    commands_.push_back(BrowserCommand::Stop);
    // Drops the pending load, so a later finishLoad returns false.
    pendingLoad_.reset();
}

NavigationDecision FakeBrowser::requestNavigation(const std::string& url, NavigationKind kind,
                                                  FrameKind frame) {
    NavigationRequest request;
    request.url = url;
    request.kind = kind;
    request.isMainFrame = frame == FrameKind::Main;
    // Only Link and FormSubmitted count as user gestures.
    request.userGesture = kind == NavigationKind::Link || kind == NavigationKind::FormSubmitted;
    return requestNavigation(request);
}

NavigationDecision FakeBrowser::requestNavigation(const NavigationRequest& request) {
    const std::weak_ptr<int> alive = alive_;
    BrowserEvents& gate = handler();
    const NavigationDecision decision = gate.onBeforeNavigate(request);
    if (alive.expired()) return decision;
    if (decision == NavigationDecision::Cancel) {
        cancelled_.push_back(request);
        return decision;
    }
    // A sub-frame load completes at once with onDocumentComplete(url, false), sends no download
    // events and leaves pendingLoad_ alone.
    if (!request.isMainFrame) {
        frameLoads_.push_back(request.url);
        handler().onDocumentComplete(request.url, false);
        return decision;
    }
    loads_.push_back(request.url);
    // A newer main-frame load replaces any load still pending.
    pendingLoad_ = request.url;
    handler().onDownloadBegin();
    if (alive.expired()) return decision;
    if (completion_ == LoadCompletion::Immediate) finishLoad();
    return decision;
}

bool FakeBrowser::finishLoad() {
    if (!pendingLoad_) return false;
    // The URL is copied because the handlers may destroy this browser; the events follow in the
    // order navigate, title, document, download, and the rest are skipped once alive expires.
    const std::string url = *pendingLoad_;
    pendingLoad_.reset();
    url_ = url;
    // The title comes from titles_ for that URL, else the URL itself.
    title_ = titleFor(url);

    const std::weak_ptr<int> alive = alive_;
    auto report = [&](auto&& event) {
        if (alive.expired()) return;
        event(handler());
    };
    report([&](BrowserEvents& e) { e.onNavigateComplete(url); });
    report([&](BrowserEvents& e) { e.onTitleChanged(title_); });
    report([&](BrowserEvents& e) { e.onDocumentComplete(url, true); });
    report([&](BrowserEvents& e) { e.onDownloadComplete(); });
    return true;
}

std::optional<NavigationDecision> FakeBrowser::failLoad(int status) {
    if (!pendingLoad_) return std::nullopt;
    const std::string url = *pendingLoad_;
    pendingLoad_.reset();
    const std::weak_ptr<int> alive = alive_;
    // Reported as a main-frame error; onDownloadComplete follows unless the handler destroyed the
    // browser, and the handler's decision is returned.
    const NavigationDecision decision = handler().onNavigateError(url, status, true);
    if (alive.expired()) return decision;
    handler().onDownloadComplete();
    return decision;
}

void FakeBrowser::setHtml(const std::string& html, const std::string& baseUrl) {
    setHtmlCalls_.push_back({html, baseUrl});
    pendingLoad_.reset();
    url_ = baseUrl;
    // Without a title element the base URL becomes the title; the event fires only when the title
    // changes.
    const std::string title = titleOf(html).value_or(baseUrl);
    if (title == title_) return;
    title_ = title;
    handler().onTitleChanged(title_);
}

std::optional<std::string> FakeBrowser::fieldValue(const std::string& idOrName) {
    auto found = fields_.find(idOrName);
    if (found == fields_.end()) return std::nullopt;
    return found->second;
}

bool FakeBrowser::setFieldValue(const std::string& idOrName, const std::string& value) {
    auto found = fields_.find(idOrName);
    // Unknown fields are not created, and only writes to existing ones are recorded.
    if (found == fields_.end()) return false;
    found->second = value;
    fieldWrites_.emplace_back(idOrName, value);
    return true;
}

PrintResult FakeBrowser::print() {
    ++prints_;
    return printResult_;
}

Browser* FakeBrowser::fireNewWindow() {
    return handler().onNewWindow();
}

void FakeBrowser::fireWindowClosing() {
    handler().onWindowClosing();
}

void FakeBrowser::fireTitleChanged(const std::string& title) {
    title_ = title;
    handler().onTitleChanged(title);
}

void FakeBrowser::fireProgressChanged(int value, int maximum) {
    handler().onProgressChanged(value, maximum);
}

void FakeBrowser::fireSecureLockChanged(int level) {
    handler().onSecureLockChanged(level);
}

NavigationDecision FakeBrowser::fireNavigateError(const std::string& url, int status,
                                                  FrameKind frame) {
    return handler().onNavigateError(url, status, frame == FrameKind::Main);
}

NavigationDecision FakeBrowser::fireDownloadRequested(const std::string& url) {
    return handler().onDownloadRequested(url);
}

void FakeBrowser::fireFocus() {
    handler().onFocus();
}

void FakeBrowser::fireRendererGone() {
    handler().onRendererGone();
}

bool FakeBrowser::isCtrlAcceleratorEnabled(int keyCode) const {
    auto found = ctrlAccelerators_.find(keyCode);
    // Keys never configured count as enabled.
    return found == ctrlAccelerators_.end() || found->second;
}

BrowserEvents& FakeBrowser::handler() {
    return events_ ? *events_ : defaultEvents();
}

std::string FakeBrowser::titleFor(const std::string& url) const {
    auto found = titles_.find(url);
    return found == titles_.end() ? url : found->second;
}

}  // namespace paloma
