#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "kiosk/shell/change_signal.h"
#include "kiosk/shell/keyboard_target.h"
#include "kiosk/shell/on_screen_keyboard_keys.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/toolbar.h"
#include "platform/ports/geometry.h"

namespace paloma {

// The layout values every panel takes its place from, in twips.
struct LayoutValues {
    int barsHeight = 0;
    int contentTop = 0;
    int contentHeight = 0;
    int contentLeft = 0;
    int contentWidth = 0;

    friend bool operator==(const LayoutValues&, const LayoutValues&) = default;
};

// One control of the main window as the view shows it.
struct ControlState {
    TwipsRect rect;
    bool visible = true;
    bool enabled = true;
    std::string text;
    std::string toolTip;
};

struct ProgressBarState {
    TwipsRect rect;
    int minimum = 0;
    int maximum = 100;
    int value = 0;
};

struct TabState {
    std::string caption;
    std::string toolTip;
};

// A caret with the text selected after it (length 0: no selection).
struct TextSelection {
    std::size_t start = 0;
    std::size_t length = 0;

    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// The off-screen box that the on-screen keyboard types into on the address
// box's behalf. While `mirroring` is set, its text is copied into the address
// box at every change.
struct MirrorBoxState {
    std::string text;
    std::size_t caret = 0;
    bool mirroring = false;
};

// Everything the main window's view shows: geometry in twips, texts, pictures
// by number, visibility and enabled state. Presenters change it and fire
// `changed`; the view re-reads it.
struct MainWindowModel {
    explicit MainWindowModel(AppMode mode) : toolbar(mode) {}

    int windowWidth = 0;   // W: inner width of the main window
    int windowHeight = 0;  // H: inner height
    LayoutValues layout;

    // Toolbar strip (Picture2) and the toolbar panel (Picture3) with its buttons.
    ControlState toolStrip;
    ControlState toolbarPanel;
    double toolbarPanelWidth = 0.0;  // exact; toolbarPanel.rect.width is rounded
    Toolbar toolbar;
    std::vector<SearchMenuEntry> searchMenu;
    // Picture number -> file replacing the built-in picture.
    std::map<int, std::string> pictureFiles;

    // Status cluster.
    ProgressBarState progressBar;
    ControlState loadingLabel{{}, true, true, "Loading...", {}};  // Label3
    ControlState creditLabel{{}, false, true, {}, {}};            // lblCredit
    ControlState logo{{}, false, true, {}, {}};                   // imgLogo
    std::string logoFile;
    ControlState padlock{{}, false, true, {}, {}};                   // imgHTTPS
    ControlState padlockLabel{{}, false, true, " Secure Page", {}};  // lblHTTPS

    // Address bar (Picture1).
    ControlState addressBar;
    ControlState addressLabel{{}, true, true, "Address:", {}};    // Label1
    ControlState addressBox;                                      // Text1
    ControlState goLabel{{}, true, true, "Go", "Go To Address"};  // Label2
    ControlState goPicture{{}, true, true, {}, "Go To Address"};  // Image1
    // Caret and selection of the address box, in bytes of its UTF-8 text.
    TextSelection addressSelection;
    // The address box's drop-down list, newest first.
    std::vector<std::string> addressHistory;
    // The off-screen mirror of the address box (txtHidden).
    MirrorBoxState mirrorBox;

    // Tab row.
    ControlState closeTab{{}, true, false, "close tab", {}};  // cmdCloseTab
    ControlState tabStrip;                                    // TabStrip1
    std::vector<TabState> tabs;
    int selectedTab = 1;  // position from 1

    // Panels inside the content area and the overlays.
    ControlState newsList{{}, false, true, {}, {}};  // ListView1
    int newsColumnWidth = 0;
    std::vector<NewsEntry> newsEntries;
    ControlState mailPanel{{}, false, true, {}, {}};      // Picture4
    ControlState chatBar{{}, false, true, {}, {}};        // Picture5
    ControlState chatList{{}, false, true, {}, {}};       // pbAtlTab
    ControlState keyboardPanel{{}, false, true, {}, {}};  // OS_KBD
    OnScreenKeyboardKeys keyboardKeys;                    // cmdKey
    // Control Mode side banners (Picture6 elements 0 and 1).
    ControlState leftBanner{{}, false, true, {}, {}};
    ControlState rightBanner{{}, false, true, {}, {}};

    KeyboardTarget keyboardTarget;

    ChangeSignal changed;

    // Where every tab browser sits.
    TwipsRect contentRect() const {
        return {layout.contentLeft, layout.contentTop, layout.contentWidth, layout.contentHeight};
    }
};

}  // namespace paloma
