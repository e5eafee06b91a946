#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kiosk/config/configuration_store.h"
#include "kiosk/startup/boot_pointer.h"

namespace paloma {

enum class AppMode : std::int16_t { Kiosk = 0, Control = 1 };

// Exit reason codes written into the final event-log line.
enum class ExitReason : std::int16_t {
    AdminServiceMode = 0,
    AdminRestart = 1,
    AdminShutdown = 2,
    SettingsPanelQuit = 3,
    RemoteService = 4,
    RemoteReboot = 5,
    RemotePowerOff = 6,
    RemoteLogOff = 7,
};

// The process-wide state of the kiosk, owned by main() and handed to every
// subsystem by reference.
struct KioskContext {
    AppMode appMode = AppMode::Kiosk;
    bool silentStart = false;
    std::string startUrl;
    ExitReason exitReason = ExitReason::AdminServiceMode;
    std::string savedHttpCommand;
    std::int32_t ownProcessId = 0;
    std::vector<std::string> allowedWindowClasses;
    bool firstShowDone = false;
    bool learnMode = false;
    bool taskbarDisabledByUs = false;
    BootFolders folders;
    LoadedConfiguration config;
    std::string handOffName;  // published as "T6H"

    bool controlMode() const { return appMode == AppMode::Control; }
};

}  // namespace paloma
