#pragma once

#include <string>
#include <vector>

#include "platform/ports/browser.h"

namespace paloma {

// Whether the idle settings window starts with "Use Windows Screen Saver
// Settings" checked.
enum class SystemSaverSettings { NotUsed, Used };

// What a media-player plug-in announced when it registered.
struct MediaPlugin {
    bool registered = false;
    // File extensions such as ".mp3"; each is matched as "*" + extension.
    std::vector<std::string> extensions;
};

// The commands the gate and page completion hand to other subsystems: the
// control pages, the tool windows, feeds, the media plug-in, learn mode and
// the program's end. Each subsystem overrides its own part; until it does,
// the defaults do nothing, so the gate decides completely without them.
class GateCommands {
public:
    virtual ~GateCommands() = default;

    // Control-mode pages, written into the current tab.
    virtual void renderSettingsPage() {}
    virtual void applySettingsPage() {}
    virtual void resetSettingsPage() {}
    virtual void renderSystemInfoPage() {}
    virtual void renderSupportStartedPage() {}
    virtual void renderSupportErrorPage() {}
    // The home-page test is over: normal cursor, main window enabled again.
    virtual void endHomePageTest() {}

    // Tool windows, each modal except the learn-mode window.
    virtual void showMailSettings() {}
    virtual void showIdleSettings(SystemSaverSettings /*initial*/) {}
    virtual void showPluginManager() {}
    virtual void showMessengerFinder() {}
    virtual void showLearnModeWindow() {}
    virtual void showRfsManager() {}
    virtual void showFeedManager() {}
    virtual void showAdminCredentials() {}
    virtual void showAdminLogin() {}

    // News feeds.
    virtual void writeFeedList() {}
    virtual void stopFeedTransfer() {}
    // The feed text at `address`; empty when there is none, "INET_ERROR" when
    // it could not be fetched.
    virtual std::string fetchFeed(const std::string& /*address*/) { return {}; }
    virtual void renderFeed(const std::string& /*feedText*/, const std::string& /*address*/) {}
    // A tab completed `url`: if its body is a raw feed, show it rendered.
    virtual void checkRawFeed(Browser& /*browser*/, const std::string& /*url*/) {}

    // Media hand-off to the media-player plug-in.
    virtual MediaPlugin mediaPlugin() const { return {}; }
    virtual void playMedia(const std::string& /*address*/) {}

    // Learn mode: collect the links of the page the browser shows.
    virtual void collectLinks(Browser& /*browser*/) {}

    // The exit reason is set; end the program as closing the main window does.
    virtual void quit() {}
};

}  // namespace paloma
