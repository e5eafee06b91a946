#pragma once

#include <string>

#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/disclaimer_lock.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/shell_context.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/shell_log.h"
#include "platform/ports/file_system.h"

namespace paloma {

enum class PanelVisibility { Hidden, Shown };
enum class PanelsEnabled { No, Yes };

struct MainWindowDependencies {
    ShellContext& context;
    MainWindowModel& model;
    BrowserTabs& tabs;
    KioskMessageBox& messageBox;
    DisclaimerLock& disclaimerLock;
    ShellLog& log;
    ShellHooks& hooks;
    MainWindowFocus& focus;
};

// The main window: its bands and layout values, the toolbar and its clicks,
// the search menu, the page scroll and print actions, and the panels that open
// inside the content area. Everything it decides is written into the model.
class MainWindowPresenter {
public:
    explicit MainWindowPresenter(MainWindowDependencies deps);

    // Start-up: the operator's pictures from the Icons folder.
    void LoadIcons(const FileSystem& files);
    // The inner size of the main window in twips; takes effect at the next
    // layout.
    void setWindowSize(int width, int height);
    void LayOutMainWindow();
    // A print or keyboard plug-in registered: buttons 9 to 12 and the panel.
    void PluginsChanged();
    double VisibleButtonsWidth() const;

    // Toolbar button by number 1..22; hidden or disabled buttons do nothing.
    void ClickToolbarButton(int number);
    // Dispatch on the button's key; a key that matches no button does nothing.
    void ClickToolbarKey(const std::string& key);
    // Entry of the Search drop-down menu, from 0.
    void ClickSearchMenu(int entry);
    void ClickProgressBar();

    void ShowNewsPanel(PanelVisibility visibility);
    void ShowChatBar(PanelVisibility visibility);
    void ShowMailPanel(PanelVisibility visibility, const std::string& mailtoText);
    void ShowKeyboardPanel(PanelVisibility visibility);

    // The two Control Mode banners, centred vertically at the window's sides.
    void ShowControlBanners(PanelVisibility visibility);

    // Credit controls keep the address bar and toolbar panels disabled until
    // credit arrives.
    void SetCreditPanelsEnabled(PanelsEnabled enabled);
    void SetKeyboardTarget(KeyboardTarget target);

    static constexpr const char* kPrintMode = "BASIC";

private:
    void dispatch(const std::string& key);
    void navigateCurrent(const std::string& url);
    void sendPageKey(const std::string& keyName);
    void print();
    void refitToolbarPanel();
    int fitContentWidth() const;
    void placeTabBrowsers();
    void fitPanelHeights();

    MainWindowDependencies deps_;
};

}  // namespace paloma
