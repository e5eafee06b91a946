#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ports/window_system.h"

namespace paloma {

enum class WindowAction { BringToFront, Lower, Enable, Disable, Close, TypeText, SendKey };

struct WindowActionCall {
    WindowAction action = WindowAction::BringToFront;
    WindowId id = 0;
    std::string text;  // typed text or key name

    friend bool operator==(const WindowActionCall&, const WindowActionCall&) = default;
};

// A desktop the test lays out: a list of top-level windows and which one is in
// front. Every action is recorded in order; actions on unknown windows fail.
// Bringing a window to the front makes it the foreground window; a closed
// window disappears unless the test made windows ignore close requests.
class FakeWindowSystem : public WindowSystem {
public:
    enum class CloseResponse { WindowCloses, WindowStays };

    std::vector<WindowInfo> topLevelWindows() override { return windows_; }
    std::optional<WindowInfo> foregroundWindow() override;
    std::optional<WindowInfo> window(WindowId id) override;
    bool bringToFront(WindowId id) override;
    bool lower(WindowId id) override;
    bool setEnabled(WindowId id, bool enabled) override;
    bool close(WindowId id) override;
    bool typeText(WindowId id, const std::string& text) override;
    bool sendKey(WindowId id, const std::string& keyName) override;

    void setWindows(std::vector<WindowInfo> windows) { windows_ = std::move(windows); }
    // Adds or replaces the window with the same id.
    void addWindow(const WindowInfo& info);
    void removeWindow(WindowId id);
    // 0: no window has the focus.
    void setForeground(WindowId id) { foreground_ = id; }
    void setCloseResponse(CloseResponse response) { closeResponse_ = response; }

    const std::vector<WindowActionCall>& actions() const { return actions_; }
    // The text typed into `id` by all typeText calls, joined.
    std::string typedInto(WindowId id) const;
    void clearActions() { actions_.clear(); }

private:
    WindowInfo* find(WindowId id);
    bool act(WindowAction action, WindowId id, const std::string& text = {});

    std::vector<WindowInfo> windows_;
    WindowId foreground_ = 0;
    CloseResponse closeResponse_ = CloseResponse::WindowCloses;
    std::vector<WindowActionCall> actions_;
};

}  // namespace paloma
