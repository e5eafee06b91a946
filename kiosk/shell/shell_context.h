#pragma once

#include <string>

#include "kiosk/config/button_captions.h"
#include "kiosk/config/kiosk_settings.h"
#include "kiosk/shell/credit_query.h"
#include "kiosk/startup/kiosk_context.h"

namespace paloma {

// What the plug-in sessions have told the kiosk so far.
struct PluginFlags {
    bool printPluginRegistered = false;
    std::string printMode;  // the print mode the print plug-in announced, e.g. "BASIC"
    bool keyboardPluginRegistered = false;
};

// The process-wide state the browser shell reads and changes. Owned by main()
// next to the kiosk context; the settings and captions are the live records.
struct ShellContext {
    AppMode appMode = AppMode::Kiosk;
    KioskSettings& settings;
    const ButtonCaptions& captions;
    const CreditQuery& credit;
    std::string programFolder;
    PluginFlags plugins;
    bool logOffPending = false;

    bool controlMode() const { return appMode == AppMode::Control; }
};

}  // namespace paloma
