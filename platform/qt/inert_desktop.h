#pragma once

#include "platform/ports/desktop_lock.h"
#include "platform/ports/power.h"
#include "platform/ports/screen_saver.h"
#include "platform/ports/window_system.h"

namespace paloma {

// Stand-ins for the desktop facilities whose X11 and system adapters come with
// the window guard, idle and power work: they see no foreign windows, lock
// nothing and refuse restarts, so the kiosk runs complete without them.
class InertDesktop : public WindowSystem,
                     public DesktopLock,
                     public ScreenSaverControl,
                     public Power {
public:
    std::vector<WindowInfo> topLevelWindows() override { return {}; }
    std::optional<WindowInfo> foregroundWindow() override { return std::nullopt; }
    std::optional<WindowInfo> window(WindowId) override { return std::nullopt; }
    bool bringToFront(WindowId) override { return false; }
    bool lower(WindowId) override { return false; }
    bool setEnabled(WindowId, bool) override { return false; }
    bool close(WindowId) override { return false; }
    bool typeText(WindowId, const std::string&) override { return false; }
    bool sendKey(WindowId, const std::string&) override { return false; }

    bool set(LockSwitch, LockState) override { return false; }

    std::optional<SystemSaverState> current() override { return std::nullopt; }
    bool apply(const SystemSaverState&) override { return false; }
    std::int64_t idleMilliseconds() override { return 0; }

    bool restart() override { return false; }
    bool powerOff() override { return false; }
};

}  // namespace paloma
