#pragma once

#include <functional>
#include <string>

#include "common/registry/mod_registry.h"
#include "common/settings/platform_settings.h"
#include "common/utils/utility_library.h"
#include "kiosk/config/button_captions.h"
#include "kiosk/config/kiosk_settings.h"
#include "kiosk/logs/kiosk_logs.h"
#include "platform/ports/dialogs.h"
#include "platform/ports/file_system.h"

namespace paloma {

// Everything the start-up reads from config.xml, screensaver.xml, lang.ini and
// the registry.
struct LoadedConfiguration {
    KioskSettings settings;
    ScreenSaverSettings screenSaver;
    ButtonCaptions captions;
    AdminCredentials admin;
    OutgoingMailSettings mail;
    // Credit seconds per unit (TPP x 0.6), computed only while credit controls are on.
    double secondsPerUnit = 0.0;
    // The logo gives way to the credit time while credit controls are on.
    bool hideLogo = false;
    // The built-in defaults replaced a missing or bad config.xml.
    bool defaultsLoaded = false;
};

// Reads and writes the kiosk's settings files in the configuration folder.
class ConfigurationStore {
public:
    ConfigurationStore(FileSystem& files, KioskLogs& logs, ModRegistry& registry,
                       const UtilityLibrary& utilities, MessageBoxes& messageBoxes,
                       const PlatformSettings& platform);

    void setFolders(std::string programFolder, std::string configFolder);
    const std::string& configFolder() const { return configFolder_; }

    // The start-up load. A missing or bad config.xml gives the built-in defaults,
    // which are written back over it after the user has been told;
    // `beforeDefaultsMessage` runs first (the splash goes away).
    LoadedConfiguration LoadConfiguration(const std::function<void()>& beforeDefaultsMessage = {});

    // Writes all 33 keys to config.xml in the built-in element order.
    bool SaveConfiguration(const KioskSettings& settings);
    bool SaveScreenSaverSettings(const ScreenSaverSettings& settings);

private:
    std::string configPath(const char* fileName) const;
    void loadCaptions(ButtonCaptions& captions);
    AdminCredentials readAdminCredentials();
    std::optional<std::string> decrypt(const std::string& stored) const;
    // False when a stored value does not convert.
    bool loadMailSettings(LoadedConfiguration& loaded);
    ScreenSaverSettings loadScreenSaver();
    void resolveListPaths(KioskSettings& settings) const;
    void keepMessengerOnlyWhenPresent(KioskSettings& settings) const;

    FileSystem& files_;
    KioskLogs& logs_;
    ModRegistry& registry_;
    const UtilityLibrary& utilities_;
    MessageBoxes& messageBoxes_;
    const PlatformSettings& platform_;
    std::string programFolder_;
    std::string configFolder_;
};

}  // namespace paloma
