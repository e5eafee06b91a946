#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ports/dialogs.h"
#include "prepwell/core/firewall.h"
#include "prepwell/core/program_launcher.h"
#include "prepwell/core/registry_writer.h"

namespace paloma {

// The welcome window that runs once after installation: it checks the browser
// engine, applies the firewall and browser-security settings and offers the
// set-up wizard. Every control's state lives here; the window only shows it.
class WelcomePresenter {
public:
    struct Services {
        RegistryWriter& registry;
        Firewall& firewall;
        ProgramLauncher& launcher;
        MessageBoxes& messageBoxes;
    };

    struct Settings {
        // Version of the browser engine the kiosk runs with; nothing when the
        // engine is not installed.
        std::optional<std::string> engineVersion;
        std::string programFolder;
        std::string listenAddress = "127.0.0.1";
        int listenPort = 15100;
    };

    enum class EngineState { Current, TooOld, Missing };
    enum class FirewallAction { None, NotNeeded, Requested, NoFirewall, StartFailed };

    static constexpr int kMinimumEngineMajor = 6;
    static constexpr int kMinimumEngineMinor = 2;
    static constexpr std::string_view kRuleName = "Zoradivid Ezodav Ezarodad";

    WelcomePresenter(Services services, Settings settings);

    // The engine judged from its version text: major.minor at least 6.2. A
    // text that does not start with a number counts as too old.
    static EngineState judgeEngine(const std::optional<std::string>& version);
    // 127.0.0.0/8, ::1 and "localhost" can only be reached from this PC.
    static bool isLoopback(std::string_view address);

    // Command2: writes the browser-security values, opens the plug-in port
    // when the listener is reachable from outside, then offers the wizard.
    void onApply();
    // Command3: offers the wizard without changing anything.
    void onSkip();
    // Command4: starts the wizard from the program folder and closes, or
    // reports the missing wizard and stays open.
    void onLaunchWizard();
    // Command1.
    void onClose() { closeRequested_ = true; }

    EngineState engineState() const { return engineState_; }
    const std::string& versionText() const { return versionText_; }
    bool versionWarning() const { return engineState_ != EngineState::Current; }
    bool securityPanelVisible() const { return engineState_ == EngineState::Current; }
    bool upgradeHintVisible() const { return engineState_ != EngineState::Current; }
    bool wizardPanelVisible() const { return wizardPanelVisible_; }
    bool applyEnabled() const { return panelButtonsEnabled_; }
    bool skipEnabled() const { return panelButtonsEnabled_; }
    bool closeRequested() const { return closeRequested_; }
    FirewallAction firewallAction() const { return firewallAction_; }
    // One line for the operator about what happened to the firewall.
    std::string firewallNote() const;
    std::string wizardPath() const;

    // Fixed texts of the window.
    static constexpr std::string_view kCaption = "Welcome to Paloma 2.1";
    static constexpr std::string_view kHeading = "Welcome to Paloma 2.1";
    static constexpr std::string_view kIntro =
        "To get the most from your installation of Paloma 2.1 please read the information below.";
    static constexpr std::string_view kRequirement =
        "Paloma 2.1 requires Qt WebEngine 6.2 or later to be installed on your PC.";
    static constexpr std::string_view kEngineCurrent = "Your Qt WebEngine is the correct version.";
    static constexpr std::string_view kEngineTooOld =
        "Must upgrade to Qt WebEngine 6.2 to run Paloma 2.";
    static constexpr std::string_view kEngineMissing =
        "You must install Qt WebEngine 6.2 to run Paloma 2.";
    static constexpr std::string_view kUpgradeHint =
        "You can start this welcome page again after installing Qt WebEngine 6.2 by clicking "
        "\"Welcome to Paloma 2\" in your programs start menu.";
    static constexpr std::string_view kSecurityTitle =
        "Paloma 2.1 needs to make changes to your security settings to function correctly.";
    static constexpr std::string_view kSecurityText =
        "For Paloma 2.1 to function correctly it must make changes to your firewall and browser "
        "engine settings.";
    static constexpr std::string_view kApplyCaption =
        "Apply Changes to My Firewall and Browser Engine Now";
    static constexpr std::string_view kSkipCaption = "Skip >>";
    static constexpr std::string_view kWizardText =
        "If this is the first time you have used Paloma 2.1 it is recommended you use the Paloma "
        "2 Set Up Wizard to configure you copy of Paloma 2.1";
    static constexpr std::string_view kLaunchCaption = "Launch Paloma 2 Set Up Wizard Now";
    static constexpr std::string_view kCloseCaption = "Close";
    // The note under the buttons names the configured plug-in port.
    std::string securityNote() const;

private:
    void offerWizard();

    Services services_;
    Settings settings_;
    EngineState engineState_;
    std::string versionText_;
    bool wizardPanelVisible_ = false;
    bool panelButtonsEnabled_ = true;
    bool closeRequested_ = false;
    FirewallAction firewallAction_ = FirewallAction::None;
};

}  // namespace paloma
