/*
 * Decides each tab navigation by running a chain of tests over a Run record. Each test may set
 * cancel, queue effects with then(), and return true to stop the chain; evaluate() fixes the
 * order. decide() answers Allow or Cancel at once and passes the queued effects to post(). post()
 * runs them on one zero-delay timer after the browser's callback has returned, and skips the rest
 * once the gate is destroyed. Control Mode commands come from a static table of member pointers.
 * Every effect reaches tabs, the window model, message boxes and GateCommands subsystems through
 * GateDependencies.
 */
#include "kiosk/gate/kiosk_navigation_gate.h"

#include <utility>

#include "common/wildcard/wildcard.h"
#include "kiosk/config/registry_names.h"
#include "kiosk/config/settings_fields.h"
#include "kiosk/gate/generated_pages.h"
#include "kiosk/gate/search_templates.h"

namespace paloma {

namespace {

// Navigations of this browser element skip every test and are always allowed.
constexpr int kTemplateElement = 0;
constexpr int kLinkMessageStyle = 3;
constexpr int kUrlErrorStyle = 4;
// Addresses with fewer characters than this are cancelled, but the remaining tests still run on
// them.
constexpr std::size_t kShortestAddress = 5;

constexpr const char* kBadLinkText =
    "The link you have clicked is an e-mail address.\r\n\r\n"
    "You cannot send e-mail from links on this system.";
constexpr const char* kBannedFileText = "This page cannot be displayed\r\n\r\nFile Type Banned";
constexpr const char* kBannedUrlText =
    "This page cannot be displayed.\r\n\r\nWeb site address banned.";
constexpr const char* kLearnModeText =
    "To use Learn Mode, open your home page and navigate around the webs sites\r\n"
    "you want users to be able to view.  After each navigation the Learn Mode\r\n"
    "window will collect all the links in the page so that you can add them\r\n"
    "to your RFS list.";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // A byte of the form 10xxxxxx continues a character, so "é" (C3 A9) counts once, and
        // "a.bc" counts four and is cancelled.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

// Lives for one decide() call; its effects are moved to post() once the tests end.
struct KioskNavigationGate::Run {
    int element = 0;
    // The gate's working copy of the address and its lower-case form.
    std::string address;
    std::string lower;
    // Only ever set to true, so no later test reopens a cancelled navigation.
    bool cancel = false;
    std::vector<std::function<void()>> effects;

    void then(std::function<void()> effect) { effects.push_back(std::move(effect)); }
};

KioskNavigationGate::KioskNavigationGate(GateDependencies deps) : deps_(deps) {}

KioskNavigationGate::~KioskNavigationGate() {
    *alive_ = false;
}

// The command addresses of Control Mode, in the order they are tested.
const std::vector<KioskNavigationGate::CommandAddress>& KioskNavigationGate::controlCommands() {
    // Matched exactly and case-sensitively against the address as requested. So "about:apply"
    // never matches "about:applyrss", and the order could matter only for duplicate entries.
    static const std::vector<CommandAddress> commands{
        {"about:config", &KioskNavigationGate::openSettingsPage},
        {"about:SMTP", &KioskNavigationGate::showMailSettings},
        {"about:ScrSvr", &KioskNavigationGate::showIdleSettings},
        {"about:plugins", &KioskNavigationGate::showPluginManager},
        {"about:FindIMApp", &KioskNavigationGate::showMessengerFinder},
        {"about:reset", &KioskNavigationGate::resetSettings},
        {"about:apply", &KioskNavigationGate::applySettings},
        {"about:applyrss", &KioskNavigationGate::applyFeedList},
        {"about:learn", &KioskNavigationGate::startLearnMode},
        {"about:rfs", &KioskNavigationGate::showRfsManager},
        {"about:quit", &KioskNavigationGate::quitControlMode},
        {"about:rss", &KioskNavigationGate::showFeedManager},
        {"about:adminchange", &KioskNavigationGate::showAdminCredentials},
        {"about:FindURLRFS", &KioskNavigationGate::findUrlList},
        {"about:FindFilesRFS", &KioskNavigationGate::findFileTypeList},
        {"about:system", &KioskNavigationGate::showSystemInfo},
    };
    return commands;
}

NavigationDecision KioskNavigationGate::decide(int browserElement,
                                               const NavigationRequest& request) {
    Run run;
    run.element = browserElement;
    // The tests work on this copy; request.url itself is never changed.
    run.address = request.url;
    evaluate(run);
    // Effects are posted even for an allowed navigation, such as a link refused with a "Cannot
    // follow link" message while SFA is off.
    post(std::move(run.effects));
    return run.cancel ? NavigationDecision::Cancel : NavigationDecision::Allow;
}

void KioskNavigationGate::evaluate(Run& run) {
    if (run.element == kTemplateElement) return;

    // Style sheets and scripts load without any test.
    run.lower = ToLowerAscii(run.address);
    // Tested on the lower-case copy, so "STYLE.CSS" passes too. These addresses return before
    // script dialogs or feedPage are touched.
    if (endsWith(run.lower, ".css") || endsWith(run.lower, ".js") || endsWith(run.lower, ".xsl")) {
        return;
    }

    // Script dialogs are shown only while the address contains "alert". Every other navigation
    // silences them on the current tab, whichever tab is navigating.
    if (Browser* current = currentBrowser()) {
        current->setScriptDialogs(contains(run.lower, "alert") ? ScriptDialogs::Shown
                                                               : ScriptDialogs::Silent);
    }
    // FTP addresses are cancelled, but the tests go on, so a later test can still queue an effect
    // for them.
    if (contains(run.lower, "ftp:")) run.cancel = true;
    deps_.state.feedPage = false;

    // Commands and action addresses are matched before the length rule and before normalisation.
    if (runControlCommand(run)) return;
    if (runActionAddress(run)) return;
    if (characterCount(run.address) < kShortestAddress) run.cancel = true;
    if (runMailto(run)) return;
    // about:blank ends the tests before normalisation, so it is never prefixed or checked against
    // the lists.
    if (run.lower == "about:blank") return;

    // From here on the tests see the normalised copy.
    if (!startsWith(run.lower, "http") && !startsWith(run.lower, "javascript")) {
        run.address.insert(0, "http://");
        run.lower.insert(0, "http://");
    }
    if (runFileType(run)) return;
    if (runCloseTab(run)) return;
    if (runHomeRequest(run)) return;
    // This address skips the allow list, media and search tests and reaches only the feed test.
    if (run.lower != "http://about:blank") {
        if (runAllowList(run)) return;
        runMedia(run);
        if (runSearchFallback(run)) return;
    }
    runFeed(run);
}

bool KioskNavigationGate::runControlCommand(Run& run) {
    // Outside Control Mode, command addresses fall through to the ordinary tests.
    if (!deps_.shell.controlMode()) return false;
    for (const CommandAddress& entry : controlCommands()) {
        if (run.address != entry.address) continue;
        run.cancel = true;
        // Logged when the link is tested; the command itself only queues effects.
        deps_.logs.WriteDebugLog("COMMAND: " + run.address);
        (this->*entry.command)(run);
        return true;
    }
    return false;
}

bool KioskNavigationGate::runActionAddress(Run& run) {
    if (run.address == "action:quit") {
        run.cancel = true;
        run.then([this] { deps_.commands.showAdminLogin(); });
        return true;
    }
    if (startsWith(run.address, "action:showkeyboard")) {
        run.cancel = true;
        // Without the keyboard plugin the address is still cancelled, only with no effect.
        if (!deps_.shell.plugins.keyboardPluginRegistered) return true;
        // The suffix is read from the lower-case copy, so "=TRUE" works too; any other suffix is
        // cancelled with no effect.
        if (endsWith(run.lower, "=true")) {
            run.then([this] { deps_.window.ShowKeyboardPanel(PanelVisibility::Shown); });
        } else if (endsWith(run.lower, "=false")) {
            run.then([this] { deps_.window.ShowKeyboardPanel(PanelVisibility::Hidden); });
        }
        return true;
    }
    if (run.address == "action:helpory") {
        run.cancel = true;
        run.then([this] { startSupportTool(); });
        return true;
    }
    return false;
}

bool KioskNavigationGate::runMailto(Run& run) {
    if (!startsWith(run.lower, "mailto:")) return false;
    run.cancel = true;
    if (deps_.shell.settings.MFL) {
        // Captures the address in its original case, so the mail panel receives the link as
        // clicked.
        run.then([this, mailto = run.address] {
            deps_.window.ShowMailPanel(PanelVisibility::Shown, mailto);
        });
        return true;
    }
    // E-mail links are refused with a message whatever "SMSG" says.
    run.then([this] { deps_.messageBox.Show(kBadLinkText, kLinkMessageStyle, "Bad Link"); });
    return true;
}

bool KioskNavigationGate::runFileType(Run& run) {
    const KioskSettings& settings = deps_.shell.settings;
    // Passes when file-type filtering is off or the RFS accepts the type. Otherwise the tests stop
    // here, and a message is shown only when SMSG is set.
    if (!settings.RFSFILE || deps_.rfs.ParseFileType(run.address, SkipRFS::Yes)) return false;
    run.cancel = true;
    if (settings.SMSG) {
        run.then([this] {
            deps_.messageBox.Show(kBannedFileText, kLinkMessageStyle, "Banned File Time");
        });
    }
    return true;
}

bool KioskNavigationGate::runCloseTab(Run& run) {
    if (!startsWith(run.lower, "javascript:window.close")) return false;
    // The first tab cannot be closed; its link goes on to the other tests.
    if (!deps_.model.closeTab.enabled) return false;
    run.cancel = true;
    run.then([this] { deps_.tabs.CloseCurrentTab(); });
    return true;
}

bool KioskNavigationGate::runHomeRequest(Run& run) {
    // Matches what a bare "/" becomes after normalisation; the length rule has already cancelled
    // it.
    if (run.lower != "http:///") return false;
    run.cancel = true;
    const KioskSettings& settings = deps_.shell.settings;
    // The home page is chosen when the link is tested, not when the effect runs.
    const std::string home = settings.UCC ? settings.CHP : settings.DHP;
    run.then([this, home] {
        if (Browser* current = currentBrowser()) current->navigate(home);
    });
    return true;
}

bool KioskNavigationGate::runAllowList(Run& run) {
    const KioskSettings& settings = deps_.shell.settings;
    // RFSTest sees the normalised address; a refused address ends the tests.
    if (!settings.RFSURL || deps_.rfs.RFSTest(run.address)) return false;
    run.cancel = true;
    if (settings.SMSG) {
        run.then(
            [this] { deps_.messageBox.Show(kBannedUrlText, kLinkMessageStyle, "Banned URL"); });
    }
    return true;
}

void KioskNavigationGate::runMedia(Run& run) {
    const MediaPlugin media = deps_.commands.mediaPlugin();
    // The first extension that matches the end of the address cancels it. It plays only when the
    // plugin is registered, and the later tests run either way.
    for (const std::string& extension : media.extensions) {
        if (!WildcardMatch(run.address, "*" + extension)) continue;
        run.cancel = true;
        if (media.registered) {
            run.then([this, address = run.address] { deps_.commands.playMedia(address); });
        }
        return;
    }
}

bool KioskNavigationGate::runSearchFallback(Run& run) {
    if (startsWith(run.lower, "http") || startsWith(run.lower, "javascript:")) return false;
    const KioskSettings& settings = deps_.shell.settings;
    // With SFA off, the message is queued but nothing is cancelled, and the feed test still runs.
    if (!settings.SFA) {
        run.then(
            [this] { deps_.messageBox.Show("Cannot follow link", kUrlErrorStyle, "URL Error"); });
        return false;
    }
    // The search replaces this navigation in the same browser.
    run.cancel = true;
    // Built from the text in the address box, not from the link, as it stands when the link is
    // tested.
    const std::string search =
        SearchTemplates::SearchAddress(settings.ABSE, deps_.model.addressBox.text);
    run.then([this, element = run.element, address = run.address, search] {
        // The tab is looked up again when the effect runs; if it has closed meanwhile, nothing
        // happens.
        Browser* browser = deps_.tabs.browser(element);
        if (browser == nullptr) return;
        browser->setHtml(GeneratedPages::Searching(), address);
        browser->navigate(search);
    });
    return true;
}

void KioskNavigationGate::runFeed(Run& run) {
    if (!endsWith(run.lower, ".xml") && !endsWith(run.lower, ".rss")) return;
    run.cancel = true;
    run.then([this, address = run.address] { showFeed(address); });
}

void KioskNavigationGate::post(std::vector<std::function<void()>> effects) {
    // No timer is set when no test queued anything.
    if (effects.empty()) return;
    std::weak_ptr<bool> alive = alive_;
    // All effects share one zero-delay timer, so they run in the order they were queued, after the
    // browser's event has returned.
    deps_.timers.singleShot(0, [alive, effects = std::move(effects)] {
        for (const std::function<void()>& effect : effects) {
            // Checked before each effect, so an effect that destroys the gate stops the ones after
            // it.
            if (alive.expired() || !*alive.lock()) return;
            effect();
        }
    });
}

void KioskNavigationGate::openSettingsPage(Run& run) {
    run.then([this] {
        deps_.commands.renderSettingsPage();
        // The address box shows the command address, and model listeners are told of the change.
        deps_.model.addressBox.text = "about:config";
        deps_.model.changed.emit();
    });
}

void KioskNavigationGate::showMailSettings(Run& run) {
    run.then([this] { deps_.commands.showMailSettings(); });
}

void KioskNavigationGate::showIdleSettings(Run& run) {
    run.then([this] {
        // A missing value reads as "0", and a value ParseSettingBoolean cannot read counts as not
        // used.
        const std::string stored = deps_.registry.ReadAppValue(
            kRegistryCompany, kRegistryApplication2, "UseWindowsScr", "0");
        const bool used = ParseSettingBoolean(stored).value_or(false);
        deps_.commands.showIdleSettings(used ? SystemSaverSettings::Used
                                             : SystemSaverSettings::NotUsed);
    });
}

void KioskNavigationGate::showPluginManager(Run& run) {
    run.then([this] { deps_.commands.showPluginManager(); });
}

void KioskNavigationGate::showMessengerFinder(Run& run) {
    run.then([this] { deps_.commands.showMessengerFinder(); });
}

void KioskNavigationGate::resetSettings(Run& run) {
    run.then([this] { deps_.commands.resetSettingsPage(); });
}

void KioskNavigationGate::applySettings(Run& run) {
    run.then([this] { deps_.commands.applySettingsPage(); });
}

void KioskNavigationGate::applyFeedList(Run& run) {
    run.then([this, element = run.element] {
        // The feed list is written before the tab is sent back to the settings page; the tab is
        // found by element at that time.
        deps_.commands.writeFeedList();
        if (Browser* browser = deps_.tabs.browser(element)) browser->navigate("about:config");
    });
}

void KioskNavigationGate::startLearnMode(Run& run) {
    run.then([this] {
        // Learn mode is turned on before the message is shown, and the boot log entry and learn
        // window follow the message.
        deps_.kiosk.learnMode = true;
        deps_.messageBoxes.show(MessageIcon::Information, "Learn Mode", kLearnModeText,
                                MessageButtons::Ok);
        deps_.logs.WriteBootLog("ok: Learn mode started");
        deps_.commands.showLearnModeWindow();
    });
}

void KioskNavigationGate::showRfsManager(Run& run) {
    run.then([this] { deps_.commands.showRfsManager(); });
}

void KioskNavigationGate::quitControlMode(Run& run) {
    run.then([this] {
        // Set before quit() so that the exit reason is already in place when the command runs.
        deps_.kiosk.exitReason = ExitReason::SettingsPanelQuit;
        deps_.commands.quit();
    });
}

void KioskNavigationGate::showFeedManager(Run& run) {
    run.then([this] { deps_.commands.showFeedManager(); });
}

void KioskNavigationGate::showAdminCredentials(Run& run) {
    run.then([this] { deps_.commands.showAdminCredentials(); });
}

void KioskNavigationGate::findUrlList(Run& run) {
    // "URLPATH" and "FILEPATH" name the form field that receives the chosen file.
    pickRfsFile(run, "URLPATH");
}

void KioskNavigationGate::findFileTypeList(Run& run) {
    pickRfsFile(run, "FILEPATH");
}

void KioskNavigationGate::showSystemInfo(Run& run) {
    run.then([this] { deps_.commands.renderSystemInfoPage(); });
}

void KioskNavigationGate::pickRfsFile(Run& run, const std::string& field) {
    run.then([this, field] {
        FileDialogRequest request;
        request.title = "Select RFS File";
        request.filter = "Reverse Filter (*.rfs)|*rfs|";
        request.initialPath = deps_.shell.programFolder;
        const std::optional<std::string> chosen = deps_.fileDialogs.openFile(request);
        // A cancelled dialog or an empty choice leaves the page as it is.
        if (!chosen || chosen->empty()) return;
        // Written into whichever tab is current when the dialog returns.
        if (Browser* current = currentBrowser()) current->setFieldValue(field, *chosen);
    });
}

void KioskNavigationGate::startSupportTool() {
    const std::string tool = deps_.platform.supportTool.string();
    // A missing tool gets the error page, and no process is started.
    if (!deps_.files.exists(tool)) {
        deps_.commands.renderSupportErrorPage();
        return;
    }
    // A tool that is there but does not start is as unavailable as a missing one.
    if (!deps_.processes.start(tool, {}, WindowShow::Minimised)) {
        deps_.commands.renderSupportErrorPage();
        return;
    }
    deps_.commands.renderSupportStartedPage();
}

void KioskNavigationGate::showFeed(const std::string& address) {
    // Any running feed transfer stops first. The loading label is updated around the fetch, which
    // runs inside the posted effect.
    deps_.commands.stopFeedTransfer();
    deps_.model.loadingLabel.text = "Opening Feed...";
    deps_.model.changed.emit();
    const std::string feed = deps_.commands.fetchFeed(address);
    deps_.model.loadingLabel.text = "Done.";
    deps_.model.changed.emit();
    // An empty result ends here with the label at "Done.". "INET_ERROR" is the marker fetchFeed
    // returns for a failed fetch, and it gets the feed error page in the current tab.
    if (feed.empty()) return;
    if (feed == "INET_ERROR") {
        if (Browser* current = currentBrowser()) {
            current->setHtml(GeneratedPages::NewsFeedError(deps_.shell.programFolder), address);
        }
        return;
    }
    deps_.commands.renderFeed(feed, address);
}

}  // namespace paloma
