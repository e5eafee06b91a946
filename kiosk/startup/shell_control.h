#pragma once

#include <string>

namespace paloma {

// What the start-up sequence asks of the browser shell and its windows.
class ShellControl {
public:
    virtual ~ShellControl() = default;

    // Splash window.
    virtual void showSplash(bool visible) = 0;
    virtual void setSplashText(const std::string& versionLines) = 0;
    virtual bool splashVisible() const = 0;

    // Main window.
    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual void moveMainWindowToFront() = 0;
    virtual void unloadOtherWindows() = 0;

    // Browsers and layout.
    virtual void prepareUrlTestBrowser() = 0;  // hidden test browser to "about:blank"
    virtual void createFirstTab() = 0;         // element 1, customiser, visible, "about:blank"
    virtual void layOutMainWindow() = 0;
    virtual void navigateCurrentTab(const std::string& url) = 0;
    virtual void openInNewTab(const std::string& url) = 0;
    virtual void focusFirstTab() = 0;

    // Control Mode banners, the disclaimer lock, the keyboard target and the
    // panels that wait for credit.
    virtual void showControlBanners(bool visible) = 0;
    virtual void applyDisclaimerLockAtFirstShow() = 0;
    virtual void makeAddressBoxKeyboardTarget() = 0;
    virtual void disablePanelsUntilCredit() = 0;
    virtual void releaseKeyboardTarget() = 0;
};

}  // namespace paloma
