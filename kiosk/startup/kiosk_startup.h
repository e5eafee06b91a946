#pragma once

#include <functional>
#include <string>

#include "common/registry/mod_registry.h"
#include "common/settings/platform_settings.h"
#include "kiosk/config/configuration_store.h"
#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/startup/kiosk_context.h"
#include "kiosk/startup/shell_control.h"
#include "kiosk/startup/startup_hooks.h"
#include "platform/ports/hand_off.h"
#include "platform/ports/platform.h"

namespace paloma {

// The pictures the start-up writes into the program folder when missing.
enum class EmbeddedImage { News, Helpory };

struct StartupDependencies {
    KioskContext& context;
    Platform& platform;
    KioskLogs& logs;
    ModRegistry& registry;
    ConfigurationStore& configuration;
    const PlatformSettings& platformSettings;
    StartupHooks& hooks;
    ShellControl& shell;
    HandOffChannel& handOff;
    // The bytes of a built-in picture, written unchanged.
    std::function<std::string(EmbeddedImage)> imageBytes;
    // The folder of pmboot.ini and the program's own files.
    std::string programFolder;
    // The program file name, as it appears in the web-address handler command.
    std::string programFileName = "paloma";
};

// The fixed order in which the kiosk comes up and goes down again.
class KioskStartup {
public:
    enum class StartOutcome { Running, HandedOff, FolderFailure };

    explicit KioskStartup(StartupDependencies deps);

    // Runs when the main window loads. On HandedOff and FolderFailure the
    // process ends at once: no shutdown step runs and no "<<" line is written.
    StartOutcome StartKiosk(const std::string& commandLine);

    void SplashLoad();
    void SplashUnload();
    // The first resize of the main window; later calls return at once.
    void CompleteFirstShow();
    // Sends the address to the kiosk that published its hand-off name; false
    // when no kiosk answers there.
    bool HandOffToRunningInstance(const std::string& address);
    // Runs when the main window unloads, for any reason; every step runs even
    // when an earlier one fails. A second call does nothing.
    void StopKiosk();

    static constexpr int kSplashMilliseconds = 3000;

private:
    void parseCommandLine(const std::string& commandLine);
    void takeOverWebAddressHandler();
    void writeMissingImages();
    void loadLists();
    bool loadList(bool& filterOn, const std::string& path, bool urlList);
    std::string startPage() const;
    bool useWindowsSaver();
    void removeLogOffMarker();

    StartupDependencies deps_;
    bool stopped_ = false;
};

// Window classes the window guard leaves open, in order.
const std::vector<std::string>& DefaultAllowedWindowClasses();

}  // namespace paloma
