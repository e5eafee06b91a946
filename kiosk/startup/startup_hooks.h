#pragma once

#include <string>

namespace paloma {

// The steps of start-up and shutdown that belong to other subsystems. Each
// subsystem fills in its own part; the defaults do nothing, so the sequence
// runs complete before every subsystem exists.
class StartupHooks {
public:
    virtual ~StartupHooks() = default;

    // Plug-ins: listener, the listed programs, the media player, the sockets.
    virtual bool startPluginListener() { return true; }
    virtual void startPlugins() {}
    virtual void stopMediaPlugin() {}
    virtual void closePluginSockets() {}

    // Session: history and traces, the saved credit, the log-off marker.
    virtual void clearHistory() {}
    virtual void restoreSavedCredit(const std::string& /*savedLevel*/) {}

    // Lockdown: desktop and key lock, screen saver and power settings,
    // messenger clean-up, the guard and idle timers.
    virtual void lockDesktop(bool /*lock*/) {}
    virtual void saveSystemSaverSettings() {}
    virtual void installKioskSaver() {}
    virtual void restoreSystemSaverSettings() {}
    virtual void cleanUpMessenger(int /*messengerType*/) {}
    virtual void startGuardAndIdleTimers() {}

    // Lists: load the allow-list and the banned file types; false when the file
    // could not be read.
    virtual bool loadUrlList(const std::string& /*path*/) { return true; }
    virtual bool loadFileTypeList(const std::string& /*path*/) { return true; }
    virtual void releaseLists() {}

    // Credit: the remaining time shown while credit controls are on.
    virtual void showCreditTime() {}
};

}  // namespace paloma
