#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_browser.h"
#include "platform/ports/browser.h"

namespace paloma {

struct CreatedBrowser {
    BrowserRole role = BrowserRole::Tab;
    int session = 1;
};

// Makes FakeBrowsers and remembers each one. Sessions are numbered from 1.
// Starting a new session while browsers of the old one still exist (a crash
// with the real engine) is misuse: it is recorded and reported to the misuse
// handler, which by default throws std::logic_error.
class FakeBrowserFactory : public BrowserFactory {
public:
    FakeBrowserFactory();

    std::unique_ptr<Browser> createBrowser(BrowserRole role) override;
    void startNewSession() override;

    int session() const { return session_; }
    int newSessionCount() const { return session_ - 1; }
    // Every browser ever created, in order, also those destroyed since.
    const std::vector<CreatedBrowser>& created() const { return created_; }
    // The browsers that still exist, oldest first.
    std::vector<FakeBrowser*> liveBrowsers() const { return registry_->live; }
    std::vector<FakeBrowser*> liveBrowsers(BrowserRole role) const;
    // The newest browser that still exists, or nullptr.
    FakeBrowser* lastCreated() const;
    // Runs on each new browser before the code receives it.
    void onCreate(std::function<void(FakeBrowser&)> hook) { onCreate_ = std::move(hook); }

    const std::vector<std::string>& misuse() const { return misuse_; }
    void onMisuse(std::function<void(const std::string&)> handler) {
        onMisuse_ = std::move(handler);
    }

private:
    std::shared_ptr<FakeBrowserRegistry> registry_;
    int session_ = 1;
    std::vector<CreatedBrowser> created_;
    std::function<void(FakeBrowser&)> onCreate_;
    std::vector<std::string> misuse_;
    std::function<void(const std::string&)> onMisuse_;
};

}  // namespace paloma
