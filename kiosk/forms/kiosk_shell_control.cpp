/*
 * Forwards each start-up request to the window, splash, message box, tab list or presenter it
 * concerns, mostly as a single call. Its only state of its own is the URL-test browser, created on
 * the first prepareUrlTestBrowser and dropped by releaseBrowsers or with the control.
 */
#include "kiosk/forms/kiosk_shell_control.h"

#include <QGuiApplication>
#include <QScreen>

#include "kiosk/forms/frm_main.h"
#include "kiosk/forms/frm_splash.h"
#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/disclaimer_lock.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "kiosk/shell/main_window_presenter.h"

namespace paloma {

KioskShellControl::KioskShellControl(KioskShellControlParts parts) : parts_(parts) {}

KioskShellControl::~KioskShellControl() = default;

void KioskShellControl::releaseBrowsers() {
    urlTest_.reset();
}

void KioskShellControl::showSplash(bool visible) {
    // Shown: centred. Hidden while the main window is up: collapsed with the animation. Otherwise:
    // hidden at once.
    if (visible)
        parts_.splash.showCentred();
    else if (parts_.main.isVisible())
        parts_.splash.collapse();
    else
        parts_.splash.hide();  // a start-up failure: the message box follows at once
}

void KioskShellControl::setSplashText(const std::string& versionLines) {
    parts_.splash.setVersionText(versionLines);
}

bool KioskShellControl::splashVisible() const {
    return parts_.splash.isVisible();
}

void KioskShellControl::setMainWindowEnabled(bool enabled) {
    parts_.main.setEnabled(enabled);
}

void KioskShellControl::moveMainWindowToFront() {
    // The move to the top-left corner happens on every platform, before any raising.
    parts_.main.move(0, 0);
    // The offscreen platform has no window order to change.
    if (QGuiApplication::platformName() == u"offscreen") return;
    parts_.main.raise();
    parts_.main.activateWindow();
}

void KioskShellControl::unloadOtherWindows() {
    parts_.messageBox.Hide();
    parts_.splash.close();
}

void KioskShellControl::prepareUrlTestBrowser() {
    // Created once and reused; every call sends it back to about:blank.
    if (!urlTest_) urlTest_ = parts_.browsers.createBrowser(BrowserRole::UrlTest);
    urlTest_->navigate("about:blank");
}

void KioskShellControl::createFirstTab() {
    parts_.tabs.CreateFirstTab();
}

void KioskShellControl::layOutMainWindow() {
    // The presenter needs the window's inner size in twips before it lays out.
    parts_.presenter.setWindowSize(parts_.main.innerWidthTwips(), parts_.main.innerHeightTwips());
    parts_.presenter.LayOutMainWindow();
}

void KioskShellControl::navigateCurrentTab(const std::string& url) {
    // With no current tab the request is dropped.
    if (Browser* browser = parts_.tabs.currentBrowser()) browser->navigate(url);
}

void KioskShellControl::openInNewTab(const std::string& url) {
    parts_.tabs.OpenInNewTab(url);
}

void KioskShellControl::focusFirstTab() {
    // The first tab is number 1 here; without one, nothing gets the focus.
    if (Browser* browser = parts_.tabs.browser(1)) browser->setFocus();
}

void KioskShellControl::showControlBanners(bool visible) {
    parts_.presenter.ShowControlBanners(visible ? PanelVisibility::Shown : PanelVisibility::Hidden);
}

void KioskShellControl::applyDisclaimerLockAtFirstShow() {
    parts_.disclaimerLock.applyOnLayout();
}

void KioskShellControl::makeAddressBoxKeyboardTarget() {
    // An address-box target with 0 as its second value.
    parts_.presenter.SetKeyboardTarget({KeyboardTarget::Kind::AddressBox, 0});
}

void KioskShellControl::disablePanelsUntilCredit() {
    parts_.presenter.SetCreditPanelsEnabled(PanelsEnabled::No);
}

void KioskShellControl::releaseKeyboardTarget() {
    // A default target takes the keyboard away from any control.
    parts_.presenter.SetKeyboardTarget({});
}

}  // namespace paloma
