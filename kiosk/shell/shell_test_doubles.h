/*
 * Test doubles for the shell's own interfaces. Each double records what it is asked in public
 * vectors and answers from public fields that a test can set. The message box returns a scripted
 * button, the credit query a settable flag, and the navigation gate a settable decision.
 */
#pragma once

// Doubles of the shell's own interfaces, for its tests; the ports use the
// shared fakes.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kiosk/shell/credit_query.h"
#include "kiosk/shell/kiosk_message_box_view.h"
#include "kiosk/shell/navigation_gate.h"
#include "kiosk/shell/shell_hooks.h"
#include "kiosk/shell/shell_log.h"

namespace paloma::shell_test {

// The message box window: answers with the scripted button and records what
// it was asked to do.
class ScriptedMessageBoxView : public KioskMessageBoxView {
public:
    // Returns answer, 0 unless the test changes it. Setting it to nullopt reports that no button
    // was chosen.
    std::optional<int> showModal() override {
        calls.push_back("modal");
        return answer;
    }
    void showModeless() override { calls.push_back("modeless"); }
    void hide() override { calls.push_back("hide"); }

    std::optional<int> answer = 0;
    std::vector<std::string> calls;
};

class RecordingLog : public ShellLog {
public:
    void event(const std::string& message) override { events.push_back(message); }
    void debug(const std::string& message) override { debugLines.push_back(message); }
    void print(const std::string& message) override { printLines.push_back(message); }

    std::vector<std::string> events;
    std::vector<std::string> debugLines;
    std::vector<std::string> printLines;
};

class SettableCredit : public CreditQuery {
public:
    bool creditAboveZero() const override { return aboveZero; }
    // Credit is not above zero unless a test sets it.
    bool aboveZero = false;
};

class RecordingGate : public NavigationGate {
public:
    // Records each request's element and URL in call order, then returns decision, which is Allow
    // by default.
    NavigationDecision decide(int element, const NavigationRequest& request) override {
        asked.push_back({element, request.url});
        return decision;
    }
    std::vector<std::pair<int, std::string>> asked;
    NavigationDecision decision = NavigationDecision::Allow;
};

class RecordingHooks : public ShellHooks {
public:
    // Returns whatever the test put in feeds, which is empty by default.
    std::vector<NewsEntry> newsEntries() override { return feeds; }
    void fillMailPanel(const std::string& mailtoText) override {
        calls.push_back("fillMailPanel " + mailtoText);
    }
    void startInstantMessaging() override { calls.push_back("startInstantMessaging"); }
    // Builds a fixed, never-empty address from abse and the text, so tests can compare it exactly.
    std::string searchAddress(int abse, const std::string& text) override {
        return "http://search" + std::to_string(abse) + ".test/?q=" + text;
    }
    std::vector<std::string> addressHistory() override { return history; }
    // Records each target and stroke in order, for the on-screen keyboard tests.
    void typeIntoControl(const KeyboardTarget& target, const KeyInput& input) override {
        typed.push_back({target, input});
    }
    void logOff() override { calls.push_back("logOff"); }
    void showAdminLogin() override { calls.push_back("showAdminLogin"); }

    std::vector<NewsEntry> feeds;
    std::vector<std::string> calls;
    std::vector<std::string> history;
    std::vector<std::pair<KeyboardTarget, KeyInput>> typed;
};

class RecordingFocus : public MainWindowFocus {
public:
    // Records each focus request by name, in call order.
    void focusTabStrip() override { calls.push_back("focusTabStrip"); }
    void focusMainWindow() override { calls.push_back("focusMainWindow"); }
    std::vector<std::string> calls;
};

}  // namespace paloma::shell_test
