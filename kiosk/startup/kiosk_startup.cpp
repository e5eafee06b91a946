/*
 * Drives the kiosk through start-up and shutdown against injected ports, keeping all shared state
 * in the KioskContext from the dependencies. StartKiosk parses the command line and may pass an
 * address to an already running kiosk and stop there. Otherwise it shows the splash, takes over
 * the web-address handler, reads the boot pointer, loads the configuration, writes missing
 * pictures, starts plugins and arms a one-shot timer for SplashUnload. CompleteFirstShow then runs
 * once to build the first tab, saver, filters and hand-off listener. StopKiosk undoes these in
 * separately guarded steps, at most once.
 */
#include "kiosk/startup/kiosk_startup.h"

#include <exception>
#include <filesystem>

#include "kiosk/config/registry_names.h"
#include "kiosk/config/settings_fields.h"

namespace paloma {

namespace {

// The default value of this key holds the command that opens web addresses. StartKiosk saves it
// and StopKiosk writes it back.
constexpr const char* kHttpCommandKey = "HTTP\\shell\\open\\command";

std::string withoutQuotes(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c != '"') result += c;
    }
    return result;
}

// Runs one shutdown or clean-up step; a failing step never stops the next.
template <typename Step>
void runStep(Step&& step) {
    // Both handlers swallow the error, so no exception leaves a step and the caller's next step
    // still runs.
    try {
        step();
    } catch (const std::exception&) {
    } catch (...) {
    }
}

}  // namespace

// Built once on first call and returned by reference. StartKiosk copies it into the context, so
// edits there leave this list unchanged.
const std::vector<std::string>& DefaultAllowedWindowClasses() {
    static const std::vector<std::string> classes{
        "wndclass_desked_gsk",
        "YahooBuddyMain",
        "IMClass",
        "MsgrIMEWindowClass",
        "MSBLWindowClass",
        "PageWindowClass",
        "VideoRenderer",
        "tSkMainForm.UnicodeClass",
        "TskAddFriendForm.UnicodeClass",
        "TskMultiChatForm.UnicodeClass",
        "TskSkypeOutWizard.UnicodeClass",
        "Shell_TrayWnd",
        "Progman",
    };
    return classes;
}

KioskStartup::KioskStartup(StartupDependencies deps) : deps_(std::move(deps)) {}

// Exactly "-c" selects control mode and leaves startUrl untouched. Exactly "-s" is a silent start
// with no address. Any other non-empty text becomes the start address with its quotes removed, and
// an empty line leaves startUrl as it was.
void KioskStartup::parseCommandLine(const std::string& commandLine) {
    KioskContext& context = deps_.context;
    if (commandLine == "-c") {
        context.appMode = AppMode::Control;
        return;
    }
    context.appMode = AppMode::Kiosk;
    context.silentStart = commandLine == "-s";
    if (!commandLine.empty() && !context.silentStart) context.startUrl = withoutQuotes(commandLine);
}

KioskStartup::StartOutcome KioskStartup::StartKiosk(const std::string& commandLine) {
    KioskContext& context = deps_.context;
    // Must run first, because the hand-off below and later startPage both read the parsed mode and
    // address.
    parseCommandLine(commandLine);
    // An address given while another kiosk runs goes to that kiosk instead.
    if (!context.startUrl.empty() && HandOffToRunningInstance(context.startUrl)) {
        // Returns before the splash, the handler takeover and the boot pointer, so the handing-off
        // process writes no log line.
        return StartOutcome::HandedOff;
    }

    SplashLoad();
    context.ownProcessId = deps_.platform.processes.ownProcessId();
    context.allowedWindowClasses = DefaultAllowedWindowClasses();
    // Saves the current handler command into the context before replacing it. StopKiosk restores
    // it from there.
    takeOverWebAddressHandler();
    context.learnMode = false;

    const BootPointerResult boot =
        ReadBootPointer(deps_.platform.files, deps_.logs, deps_.registry, deps_.programFolder,
                        static_cast<std::int16_t>(context.appMode));
    // On a folder failure the splash is hidden only if shown, the desktop is unlocked and the
    // error is shown. No timer is armed, so SplashUnload never runs.
    if (boot.outcome == BootPointerResult::Outcome::FolderFailure) {
        if (deps_.shell.splashVisible()) deps_.shell.showSplash(false);
        deps_.hooks.lockDesktop(false);
        deps_.platform.messageBoxes.show(MessageIcon::Error, kFolderFailureTitle,
                                         FolderFailureText(boot.failedFolder), MessageButtons::Ok);
        return StartOutcome::FolderFailure;
    }
    context.folders = boot.folders;
    // Set before LoadConfiguration so loading uses the folders that came from the boot pointer.
    deps_.configuration.setFolders(context.folders.programFolder, context.folders.configFolder);
    // Given to the store so it can take the splash down; it hides the splash only while it is
    // visible.
    context.config = deps_.configuration.LoadConfiguration([this] {
        if (deps_.shell.splashVisible()) deps_.shell.showSplash(false);
    });

    writeMissingImages();
    deps_.hooks.startPluginListener();
    deps_.hooks.startPlugins();
    // After 3000 ms the timer calls SplashUnload. The lambda captures this, so this object must
    // outlive the timer.
    deps_.platform.timers.singleShot(kSplashMilliseconds, [this] { SplashUnload(); });
    return StartOutcome::Running;
}

void KioskStartup::takeOverWebAddressHandler() {
    KioskContext& context = deps_.context;
    context.savedHttpCommand = deps_.registry.ReadText("HKCR", kHttpCommandKey, "", "");
    // With programFolder "/opt/paloma" and file name "paloma", the stored command is
    // /opt/paloma/paloma "%1".
    deps_.registry.WriteSetting(
        "HKCR", kHttpCommandKey, "", ValueKind::Text,
        RegistryValue::Text(deps_.programFolder + "/" + deps_.programFileName + " \"%1\""));
}

void KioskStartup::writeMissingImages() {
    // An empty image function skips the pictures entirely.
    if (!deps_.imageBytes) return;
    const std::filesystem::path folder = deps_.context.folders.programFolder;
    const std::pair<const char*, EmbeddedImage> images[] = {
        {"news.jpg", EmbeddedImage::News}, {"helpory.jpg", EmbeddedImage::Helpory}};
    for (const auto& [name, image] : images) {
        const std::string path = (folder / name).string();
        // Only missing files are written, so an existing picture keeps its bytes.
        if (!deps_.platform.files.exists(path)) {
            deps_.platform.files.writeFileAtomic(path, deps_.imageBytes(image));
        }
    }
}

void KioskStartup::removeLogOffMarker() {
    const std::string marker = deps_.platformSettings.logoffMarker.string();
    // Checked first so that a missing marker is not treated as an error. This runs from SplashLoad
    // and again as the last StopKiosk step.
    if (deps_.platform.files.exists(marker)) deps_.platform.files.removeFile(marker);
}

void KioskStartup::SplashLoad() {
    KioskContext& context = deps_.context;
    // A silent start passes false, so the splash stays hidden while the main window is still
    // disabled.
    deps_.shell.showSplash(!context.silentStart);
    deps_.shell.setMainWindowEnabled(false);
    deps_.hooks.clearHistory();
    deps_.shell.setSplashText(std::string(kRegistryCompany) + "\n" + deps_.programFileName + "\n" +
                              PALOMA_VERSION_TEXT);
    removeLogOffMarker();
}

void KioskStartup::SplashUnload() {
    KioskContext& context = deps_.context;
    // With UCC set, any saved CRlvl other than the default "0" is handed back. For example, "594"
    // gives restoreSavedCredit("594").
    if (context.config.settings.UCC) {
        const std::string saved =
            deps_.registry.ReadAppValue(kRegistryCompany, kRegistryApplication, "CRlvl", "0");
        if (saved != "0") deps_.hooks.restoreSavedCredit(saved);
    }
    deps_.shell.showSplash(false);
    deps_.shell.setMainWindowEnabled(true);
    deps_.shell.moveMainWindowToFront();
    // Guarded so a failure while focusing cannot escape the timer callback.
    runStep([this] { deps_.shell.focusFirstTab(); });
}

bool KioskStartup::useWindowsSaver() {
    const std::string value =
        deps_.registry.ReadAppValue(kRegistryCompany, kRegistryApplication2, "UseWindowsScr", "0");
    // A missing or unparsable value counts as false, which makes the kiosk install its own saver.
    return ParseSettingBoolean(value).value_or(false);
}

// Returns true when the filter is off or its list loaded. Otherwise it turns the caller's setting
// off in memory only, shows a warning unless the start is silent, writes a boot-log line and
// returns false. The configuration file is not written here.
bool KioskStartup::loadList(bool& filterOn, const std::string& path, bool urlList) {
    if (!filterOn) return true;
    const bool exists = !path.empty() && deps_.platform.files.exists(path);
    // A list that exists but cannot be read is treated like a missing one: the
    // filter is visibly off instead of silently passing or refusing everything.
    if (exists && (urlList ? deps_.hooks.loadUrlList(path) : deps_.hooks.loadFileTypeList(path))) {
        return true;
    }
    if (!deps_.context.silentStart) {
        if (deps_.shell.splashVisible()) deps_.shell.showSplash(false);
        deps_.platform.messageBoxes.show(MessageIcon::Error, "RFS File Not Found",
                                         "RFS File: \n" + path +
                                             "\ncannot be found.\n\nPaloma will not have " +
                                             (urlList ? "URL" : "File") + " Filtering enabled.",
                                         MessageButtons::Ok);
    }
    filterOn = false;
    deps_.logs.WriteBootLog(std::string(urlList ? "?? RFS URL file [" : "?? RFS Files file [") +
                            path + "] not found");
    return false;
}

void KioskStartup::loadLists() {
    KioskSettings& settings = deps_.context.config.settings;
    // The two lists are tried independently, so a failed URL list does not stop the file-type
    // list.
    loadList(settings.RFSURL, settings.URLPATH, true);
    loadList(settings.RFSFILE, settings.FILEPATH, false);
}

// The checks run in order: control mode shows about:config, then CHP when UCC is set, then a
// command-line address, and DHP last. For example, a command-line URL with UCC set still yields
// CHP.
std::string KioskStartup::startPage() const {
    const KioskContext& context = deps_.context;
    const KioskSettings& settings = context.config.settings;
    if (context.controlMode()) return "about:config";
    if (settings.UCC) return settings.CHP;
    if (!context.startUrl.empty()) return context.startUrl;
    return settings.DHP;
}

void KioskStartup::CompleteFirstShow() {
    KioskContext& context = deps_.context;
    // Only the first call does the work. firstShowDone is set at the very end, after every step
    // has returned.
    if (context.firstShowDone) return;
    ShellControl& shell = deps_.shell;

    shell.prepareUrlTestBrowser();
    shell.createFirstTab();
    // The system saver settings are saved before layout and the kiosk saver is installed after it.
    // StopKiosk restores the settings under the same condition, reading the registry value again.
    const bool installOwnSaver = !useWindowsSaver();
    if (installOwnSaver) deps_.hooks.saveSystemSaverSettings();
    shell.layOutMainWindow();
    if (installOwnSaver) deps_.hooks.installKioskSaver();
    loadLists();
    shell.navigateCurrentTab(startPage());

    if (context.controlMode()) {
        const std::string debug =
            deps_.registry.ReadAppValue(kRegistryCompany, kRegistryApplication, "Debug", "1");
        // Debug defaults to "1", so the banners show unless the value parses as false.
        shell.showControlBanners(ParseSettingBoolean(debug).value_or(true));
    } else {
        deps_.hooks.lockDesktop(true);
    }
    shell.makeAddressBoxKeyboardTarget();

    // Addresses sent by a later process open in a new tab, stripped of quotes. The name is
    // published under T6H only when listen returns one, and HandOffToRunningInstance in other
    // processes reads it from there.
    const auto name = deps_.handOff.listen(
        [this](const std::string& text) { deps_.shell.openInNewTab(withoutQuotes(text)); });
    if (name) {
        context.handOffName = *name;
        deps_.registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "T6H", *name);
    }

    // Guard and idle timers, credit time and the panel lock apply in kiosk mode only.
    if (!context.controlMode()) deps_.hooks.startGuardAndIdleTimers();
    if (context.config.settings.UCC && !context.controlMode()) {
        deps_.hooks.showCreditTime();
        shell.disablePanelsUntilCredit();
    }
    shell.applyDisclaimerLockAtFirstShow();
    context.firstShowDone = true;
}

bool KioskStartup::HandOffToRunningInstance(const std::string& address) {
    const std::string name =
        deps_.registry.ReadAppValue(kRegistryCompany, kRegistryApplication, "T6H", "0");
    // An empty value or the default "0" means no running kiosk has published a name.
    if (name.empty() || name == "0") return false;
    return deps_.handOff.send(name, withoutQuotes(address));
}

void KioskStartup::StopKiosk() {
    // A second call returns here, so each step and the exit line run only once.
    if (stopped_) return;
    stopped_ = true;
    KioskContext& context = deps_.context;

    runStep([this] { deps_.hooks.stopMediaPlugin(); });
    runStep([this] { deps_.shell.unloadOtherWindows(); });
    // The exit reason is written as its number. For example, SettingsPanelQuit gives "<<
    // Application closed OK 3".
    runStep([&] {
        deps_.logs.WriteBootLog("<< Application closed OK " +
                                std::to_string(static_cast<int>(context.exitReason)));
    });
    runStep([this] { deps_.hooks.lockDesktop(false); });
    runStep([this] {
        if (!useWindowsSaver()) deps_.hooks.restoreSystemSaverSettings();
    });
    runStep([&] {
        // Writes back the command StartKiosk saved, undoing the handler takeover.
        deps_.registry.WriteSetting("HKCR", kHttpCommandKey, "", ValueKind::Text,
                                    RegistryValue::Text(context.savedHttpCommand));
    });
    runStep([this] {
        // Deleting the published name keeps later starts from handing addresses to this closing
        // process.
        deps_.registry.DeleteSetting(
            "HKLM", ModRegistry::AppKey(kRegistryCompany, kRegistryApplication), "T6H");
        deps_.handOff.close();
    });
    runStep([this] { deps_.hooks.closePluginSockets(); });
    runStep([&] { deps_.hooks.cleanUpMessenger(context.config.settings.IMT); });
    runStep([this] {
        deps_.hooks.releaseLists();
        deps_.shell.releaseKeyboardTarget();
    });
    runStep([this] { removeLogOffMarker(); });
}

}  // namespace paloma
