/*
 * Creates FakeBrowsers stamped with the current session number and logs each creation. On a
 * session restart it checks the shared registry, the list of FakeBrowsers still alive, for
 * browsers of the old session. A restart while any remain is recorded and then handed to the
 * misuse handler.
 */
#include "platform/fake/fake_browser_factory.h"

#include <stdexcept>

namespace paloma {

FakeBrowserFactory::FakeBrowserFactory()
    : registry_(std::make_shared<FakeBrowserRegistry>()),
      onMisuse_([](const std::string& message) { throw std::logic_error(message); }) {}

std::unique_ptr<Browser> FakeBrowserFactory::createBrowser(BrowserRole role) {
    auto browser = std::make_unique<FakeBrowser>(role, session_, registry_);
    created_.push_back({role, session_});
    if (onCreate_) onCreate_(*browser);
    return browser;
}

void FakeBrowserFactory::startNewSession() {
    const std::size_t remaining = registry_->live.size();
    // The counter advances even when misuse is reported, so a refused restart still counts: one
    // refused and one accepted restart take the session from 1 to 3.
    const int ended = session_++;
    if (remaining == 0) return;
    const std::string message = "FakeBrowserFactory: new session started while " +
                                std::to_string(remaining) + " browser(s) of session " +
                                std::to_string(ended) + " still exist";
    misuse_.push_back(message);
    if (onMisuse_) onMisuse_(message);
}

std::vector<FakeBrowser*> FakeBrowserFactory::liveBrowsers(BrowserRole role) const {
    std::vector<FakeBrowser*> matching;
    for (FakeBrowser* browser : registry_->live) {
        if (browser->role() == role) matching.push_back(browser);
    }
    return matching;
}

// The registry is kept oldest first, so its back is the newest survivor; if the newest browser was
// destroyed, an older one is returned.
FakeBrowser* FakeBrowserFactory::lastCreated() const {
    return registry_->live.empty() ? nullptr : registry_->live.back();
}

}  // namespace paloma
