#pragma once

namespace paloma {

// The ten desktop and key switches, in the order they are applied.
enum class LockSwitch {
    Desktop,
    StartButton,
    Taskbar,
    Clock,
    SystemKeys,
    AltTab1,
    AltTab2,
    TaskSwitching,
    TaskManager,
    CtrlAltDel,
};

enum class LockState { Locked, Released };

// Hides desktop furniture and disables key combinations. Switches the desktop
// cannot honour are explicit no-ops; none of them may stop the kiosk.
class DesktopLock {
public:
    virtual ~DesktopLock() = default;
    // False when this switch could not be applied.
    virtual bool set(LockSwitch which, LockState state) = 0;
};

}  // namespace paloma
