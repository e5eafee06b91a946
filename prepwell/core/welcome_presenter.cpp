/*
 * Implements the welcome window's state. The constructor judges the engine version once and picks
 * the matching status text, and securityPanelVisible then gates onApply and onSkip. Either of
 * those calls offerWizard, which shows the wizard panel and disables both buttons, so only the
 * first of them has any effect. onApply writes the fixed browser-security values and, unless the
 * listener is on loopback, asks the firewall to open the port and keeps the outcome for
 * firewallNote. onLaunchWizard works only once the wizard panel is shown, and requests close only
 * when the wizard file exists and starts.
 */
#include "prepwell/core/welcome_presenter.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>
#include <utility>

namespace paloma {
namespace {

struct SecurityValue {
    std::string_view root;
    std::string_view key;
    std::string_view name;
    // Written as a 32-bit number; root is short text such as "HKCU", passed straight to
    // writeNumber.
    std::int32_t data;
};

// The browser-security values, written in this order.
constexpr std::array<SecurityValue, 3> kSecurityValues{{
    {"HKCU", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
     "WarnOnHTTPSToHTTPRedirect", 0},
    {"HKLM", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
     "WarnOnHTTPSToHTTPRedirect", 0},
    {"HKLM",
     "SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
     "FEATURE_NO_WARN_ON_HTTPS_TO_HTTP_REDIRECT_KB883740",
     "iexplore.exe", 1},
}};

// Reads the leading decimal number of `text`; nothing when it has none.
std::optional<int> leadingNumber(std::string_view& text) {
    // from_chars accepts a leading minus sign, so "-1" reads as -1, but it skips no spaces and no
    // "v". On success the digits are cut from `text`, so "6.4.2" leaves ".4.2"; on failure `text`
    // is untouched.
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(end - text.data());
    return value;
}

}  // namespace

WelcomePresenter::WelcomePresenter(Services services, Settings settings)
    : services_(services), settings_(std::move(settings)) {
    // Decided only here, so the engine state and its text stay fixed for the presenter's life.
    engineState_ = judgeEngine(settings_.engineVersion);
    switch (engineState_) {
        case EngineState::Current:
            versionText_ = kEngineCurrent;
            break;
        case EngineState::TooOld:
            versionText_ = kEngineTooOld;
            break;
        case EngineState::Missing:
            versionText_ = kEngineMissing;
            break;
    }
}

WelcomePresenter::EngineState WelcomePresenter::judgeEngine(
    const std::optional<std::string>& version) {
    if (!version) return EngineState::Missing;
    std::string_view text = *version;
    // Trace of "6.1.9": major 6 equals the minimum, so the minor decides, and 1 < 2 gives TooOld.
    // "7.0" returns Current already at major 7, and "-1" returns TooOld at major -1.
    std::optional<int> major = leadingNumber(text);
    if (!major) return EngineState::TooOld;
    if (*major != kMinimumEngineMajor) {
        return *major > kMinimumEngineMajor ? EngineState::Current : EngineState::TooOld;
    }
    // A bare "6" has no minor and ends as TooOld; a dot followed by a non-number ends there too.
    std::optional<int> minor;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        minor = leadingNumber(text);
    }
    if (minor && *minor >= kMinimumEngineMinor) return EngineState::Current;
    return EngineState::TooOld;
}

bool WelcomePresenter::isLoopback(std::string_view address) {
    if (address == "localhost") return true;
    std::string text(address);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    // Any other text, including host names other than "localhost", is treated as reachable from
    // outside.
    return false;
}

void WelcomePresenter::onApply() {
    // A hidden panel, or buttons already used by apply or skip, turns this into a no-op, so the
    // values are written at most once.
    if (!securityPanelVisible() || !panelButtonsEnabled_) return;
    for (const SecurityValue& value : kSecurityValues) {
        // A failed write is not reported, so it stops neither the remaining writes nor the
        // firewall step.
        services_.registry.writeNumber(value.root, value.key, value.name, value.data);
    }

    if (isLoopback(settings_.listenAddress)) {
        firewallAction_ = FirewallAction::NotNeeded;
    } else {
        FirewallRule rule{settings_.listenAddress, settings_.listenPort, std::string(kRuleName)};
        switch (services_.firewall.openPort(rule)) {
            case Firewall::Outcome::Requested:
                firewallAction_ = FirewallAction::Requested;
                break;
            case Firewall::Outcome::NoFirewall:
                firewallAction_ = FirewallAction::NoFirewall;
                break;
            case Firewall::Outcome::StartFailed:
                firewallAction_ = FirewallAction::StartFailed;
                break;
        }
    }
    // The wizard is offered whatever the firewall outcome; firewallNote tells the operator what
    // happened.
    offerWizard();
}

void WelcomePresenter::onSkip() {
    if (!securityPanelVisible() || !panelButtonsEnabled_) return;
    offerWizard();
}

void WelcomePresenter::offerWizard() {
    wizardPanelVisible_ = true;
    panelButtonsEnabled_ = false;
}

std::string WelcomePresenter::wizardPath() const {
    std::string path = settings_.programFolder;
    // A slash is added only when missing, so "/opt/paloma" and "/opt/paloma/" both give
    // "/opt/paloma/wizmont"; an empty folder gives "/wizmont".
    if (path.empty() || path.back() != '/') path += '/';
    return path + "wizmont";
}

void WelcomePresenter::onLaunchWizard() {
    // Before apply or skip the wizard panel is hidden, and this does nothing.
    if (!wizardPanelVisible_) return;
    std::string path = wizardPath();
    if (!services_.launcher.exists(path)) {
        services_.messageBoxes.show(MessageIcon::Error, "Set Up Error", "Unable to find:\n" + path,
                                    MessageButtons::Ok);
        return;
    }
    // A wizard that is there but does not start is reported too, instead of
    // closing as if it had started.
    if (!services_.launcher.start(path)) {
        services_.messageBoxes.show(MessageIcon::Error, "Set Up Error", "Unable to start:\n" + path,
                                    MessageButtons::Ok);
        return;
    }
    // Reached only after a successful start; both failures above leave closeRequested_ false.
    closeRequested_ = true;
}

std::string WelcomePresenter::securityNote() const {
    // The port is inserted as a number: with 15200 the text reads "...TCP/IP port 15200.  It is
    // recommended...".
    return "If you do not use a ufw or nftables firewall then you must allow Paloma 2.1 access to "
           "the internet and allow Paloma 2.1 access to TCP/IP port " +
           std::to_string(settings_.listenPort) +
           ".  It is recommended you still apply the changes above to ensure that your browser "
           "engine is correctly configured.";
}

std::string WelcomePresenter::firewallNote() const {
    std::string listener =
        settings_.listenAddress + " port " + std::to_string(settings_.listenPort);
    switch (firewallAction_) {
        case FirewallAction::None:
            // Still None after onSkip, or before any button, so the note is empty.
            return {};
        case FirewallAction::NotNeeded:
            return "Plug-in listener on loopback (" + listener + "): no firewall port opened";
        case FirewallAction::Requested:
            return "Firewall asked to open TCP " + listener;
        case FirewallAction::NoFirewall:
            return "No ufw or nft found: TCP " + listener + " must be opened by hand";
        case FirewallAction::StartFailed:
            return "Firewall command could not be started: TCP " + listener +
                   " must be opened by hand";
    }
    // Not reached for the listed values; it keeps every path returning a value.
    return {};
}

}  // namespace paloma
