#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paloma {

using WindowId = std::uint64_t;

struct WindowInfo {
    WindowId id = 0;
    std::string title;
    std::string className;  // the window class (X11 WM_CLASS class part)
    std::int32_t pid = 0;   // 0 when the owner cannot be found
    bool visible = false;
    bool enabled = true;
};

// The desktop's windows as the window guard and the messenger support see them.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual std::vector<WindowInfo> topLevelWindows() = 0;
    virtual std::optional<WindowInfo> foregroundWindow() = 0;
    virtual std::optional<WindowInfo> window(WindowId id) = 0;
    virtual bool bringToFront(WindowId id) = 0;
    virtual bool lower(WindowId id) = 0;
    virtual bool setEnabled(WindowId id, bool enabled) = 0;
    // Asks the window to close politely (WM_DELETE_WINDOW).
    virtual bool close(WindowId id) = 0;
    // Types text into the focused window of `id` and waits until it is processed.
    virtual bool typeText(WindowId id, const std::string& text) = 0;
    // Sends one named key stroke ("Return", "Escape", "Prior", "Next", ...).
    virtual bool sendKey(WindowId id, const std::string& keyName) = 0;
};

}  // namespace paloma
