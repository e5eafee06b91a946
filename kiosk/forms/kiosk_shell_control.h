/*
 * Declares the control the start-up drives the windows through. It keeps references to every
 * window and presenter it uses in a parts struct, so each of them must outlive the control, and
 * owns only the URL-test browser.
 */
#pragma once

#include <memory>

#include "kiosk/startup/shell_control.h"
#include "platform/ports/browser.h"

namespace paloma {

class BrowserTabs;
class DisclaimerLock;
class FrmMain;
class FrmMsgBox;
class FrmSplash;
class KioskMessageBox;
class MainWindowPresenter;

// All references: the control owns none of these and copies only the references.
struct KioskShellControlParts {
    FrmMain& main;
    FrmSplash& splash;
    KioskMessageBox& messageBox;
    MainWindowPresenter& presenter;
    BrowserTabs& tabs;
    DisclaimerLock& disclaimerLock;
    BrowserFactory& browsers;
};

// Carries the start-up's requests to the windows and the shell presenters.
// It owns the hidden home-page test browser.
class KioskShellControl : public ShellControl {
public:
    explicit KioskShellControl(KioskShellControlParts parts);
    ~KioskShellControl() override;

    // Null until prepareUrlTestBrowser runs, and again after releaseBrowsers.
    Browser* urlTestBrowser() const { return urlTest_.get(); }
    // Destroys the test browser (before the session's profile goes).
    void releaseBrowsers();

    void showSplash(bool visible) override;
    void setSplashText(const std::string& versionLines) override;
    bool splashVisible() const override;
    void setMainWindowEnabled(bool enabled) override;
    void moveMainWindowToFront() override;
    void unloadOtherWindows() override;
    void prepareUrlTestBrowser() override;
    void createFirstTab() override;
    void layOutMainWindow() override;
    void navigateCurrentTab(const std::string& url) override;
    void openInNewTab(const std::string& url) override;
    void focusFirstTab() override;
    void showControlBanners(bool visible) override;
    void applyDisclaimerLockAtFirstShow() override;
    void makeAddressBoxKeyboardTarget() override;
    void disablePanelsUntilCredit() override;
    void releaseKeyboardTarget() override;

private:
    KioskShellControlParts parts_;
    // Destroyed with the control unless releaseBrowsers drops it earlier.
    std::unique_ptr<Browser> urlTest_;
};

}  // namespace paloma
