/*
 * Turns what the user typed into the address box into an action, and keeps the box's text, tool
 * tips and selection in step in the model. GoToAddress ignores script input, sends e-mail
 * addresses to the mail panel or a refusal box, and searches for two command strings. Any other
 * input is rewritten and opened in BrowserTabs' current browser. SetText and the mirror path both
 * go through showText, which does not emit; its callers emit model.changed. The on-screen keyboard
 * edits a copy of the box text in the mirror box, and SetMirrorText copies it back only while
 * mirroring is set.
 */
#include "kiosk/shell/address_bar.h"

#include "common/wildcard/wildcard.h"
#include "kiosk/shell/email_address.h"
#include "kiosk/shell/kiosk_error_page.h"
#include "kiosk/shell/utf8_text.h"

namespace paloma {

namespace {

constexpr std::string_view kHttp = "http://";
// What the written "Searching for" page reports as its address.
constexpr const char* kWrittenPageAddress = "http:///";

std::string withoutEvery(std::string text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

}  // namespace

AddressBar::AddressBar(AddressBarDependencies deps) : deps_(deps) {}

void AddressBar::GoToAddress() {
    const std::string typed = deps_.model.addressBox.text;
    // An empty box does nothing: no message, no log entry and no navigation.
    if (typed.empty()) return;
    const std::string lower = ToLowerAscii(typed);
    // The check runs on the lower-cased copy, so "JavaScript:" is dropped too; the box keeps its
    // text.
    if (lower.starts_with("javascript:")) return;

    // E-mail input is checked before any rewriting. With settings.MFA set, the mail panel opens
    // with a mailto: address; otherwise the Bad URL box appears and the tab is left alone.
    if (EmailAddress::IsEmailAddress(typed)) {
        if (deps_.context.settings.MFA) {
            deps_.window.ShowMailPanel(PanelVisibility::Shown, "mailto:" + typed);
            return;
        }
        deps_.messageBox.Show(kBadUrlText, 3, "Bad URL");
        return;
    }
    // A kiosk user must not reach the log-in or switch the keyboard by typing
    // these: they are logged as security issues and searched for instead.
    if (lower == "action:quit") {
        deps_.log.event("?? Log In from address bar");
        return search(typed);
    }
    // Unlike the quit check, this is a prefix test, so "Action:ShowKeyboard=TRUE" is searched for
    // as well.
    if (lower.starts_with("action:showkeyboard")) {
        deps_.log.event("?? keyboard from address bar");
        return search(typed);
    }

    std::string address = typed;
    if (!lower.starts_with("about:") && lower.find(':') != std::string::npos &&
        !lower.starts_with("http")) {
        address = std::string(kHttp) + address;
    }
    if (ToLowerAscii(address).starts_with("http://about:")) address = withoutEvery(address, kHttp);
    // Only a rewritten address goes back into the box, through SetText, so the tool tips follow
    // and changed is emitted.
    if (address != typed) SetText(address);

    Browser* current = deps_.tabs.currentBrowser();
    // With no current tab, the rewritten text stays in the box and nothing opens.
    if (current == nullptr) return;
    current->navigate(address);
}

void AddressBar::search(const std::string& typed) {
    Browser* current = deps_.tabs.currentBrowser();
    if (current == nullptr) return;
    // The typed text is HTML-escaped, and the page reports kWrittenPageAddress, which
    // BrowserTabs::showAddressOf replaces with the page title.
    current->setHtml("<html><head><meta charset=\"utf-8\"></head><body>Searching for &quot;" +
                         KioskErrorPage::escapeHtml(typed) + "&quot;...</body></html>",
                     kWrittenPageAddress);
    // This uses the box text, which still equals typed on both calls from GoToAddress because
    // SetText has not run yet. An empty result leaves only the written page.
    const std::string address =
        deps_.hooks.searchAddress(deps_.context.settings.ABSE, deps_.model.addressBox.text);
    if (address.empty()) return;
    current->navigate(address);
}

void AddressBar::SetText(const std::string& text) {
    showText(text);
    deps_.model.changed.emit();
}

// The selection is clamped into the new text, so {5, 2} on "abc" becomes {3, 0}.
void AddressBar::showText(const std::string& text) {
    MainWindowModel& model = deps_.model;
    model.addressBox.text = text;
    model.goLabel.toolTip = "Go To: " + text;
    model.goPicture.toolTip = model.goLabel.toolTip;
    TextSelection& selection = model.addressSelection;
    selection.start = std::min(selection.start, text.size());
    selection.length = std::min(selection.length, text.size() - selection.start);
}

void AddressBar::SetSelection(TextSelection selection) {
    deps_.model.addressSelection = within(deps_.model.addressBox.text, selection);
}

// The start is snapped first, then the length is capped at what lies after it and the end is
// snapped, so the length is the gap between the two boundaries.
TextSelection AddressBar::within(std::string_view text, TextSelection selection) {
    selection.start = Utf8Text::Boundary(text, selection.start);
    const std::size_t end = Utf8Text::Boundary(
        text, selection.start + std::min(selection.length, text.size() - selection.start));
    selection.length = end - selection.start;
    return selection;
}

void AddressBar::Focus() {
    MainWindowModel& model = deps_.model;
    model.keyboardTarget = {KeyboardTarget::Kind::AddressBox, 0};
    // With the keyboard open the caret stays where the user put it.
    if (!model.keyboardPanel.visible) model.addressSelection = {0, model.addressBox.text.size()};
    model.changed.emit();
}

void AddressBar::RefreshHistory() {
    deps_.model.addressHistory = deps_.hooks.addressHistory();
    deps_.model.changed.emit();
}

void AddressBar::ChooseHistoryEntry(int index) {
    const std::vector<std::string>& history = deps_.model.addressHistory;
    // Out-of-range indices are ignored: with two entries, index 2 changes nothing.
    if (index < 0 || index >= static_cast<int>(history.size())) return;
    SetText(history[static_cast<std::size_t>(index)]);
}

void AddressBar::TypeThroughMirror(const KeyInput& input) {
    MainWindowModel& model = deps_.model;
    MirrorBoxState& mirror = model.mirrorBox;
    // Other parts may have replaced the text since the selection was made.
    const TextSelection selection = within(model.addressBox.text, model.addressSelection);
    // The fields are set directly while mirroring is off, so this copy is not sent back to the
    // box; the caret starts at the end.
    mirror.mirroring = false;
    mirror.text = model.addressBox.text;
    mirror.caret = mirror.text.size();
    mirror.mirroring = true;
    if (input.kind == KeyInput::Kind::Enter) return MirrorEnter();

    std::string text = mirror.text;
    std::size_t caret = mirror.caret;
    if (selection.length > 0) {
        // Like any text box: the stroke replaces the selection, and Backspace
        // only removes it.
        text.erase(selection.start, selection.length);
        caret = selection.start;
    }
    // Example: "abc" with selection {1, 1} and the text "X" gives "ac" with the caret at 1, then
    // "aXc" with the caret at 2.
    if (input.kind == KeyInput::Kind::Text) {
        text.insert(caret, input.text);
        caret += input.text.size();
    } else if (selection.length == 0 && caret > 0) {
        const std::size_t previous = Utf8Text::PreviousCharacter(text, caret);
        text.erase(previous, caret - previous);
        caret = previous;
    }
    mirror.caret = caret;
    // Mirroring is now on, so this copies the edit into the box and collapses the selection onto
    // the caret.
    SetMirrorText(text);
}

void AddressBar::SetMirrorText(const std::string& text) {
    MainWindowModel& model = deps_.model;
    MirrorBoxState& mirror = model.mirrorBox;
    mirror.text = text;
    mirror.caret = std::min(mirror.caret, text.size());
    // Until TypeThroughMirror sets mirroring, mirror changes stay in the mirror box.
    if (mirror.mirroring) {
        showText(text);
        model.addressSelection = {mirror.caret, 0};
    }
    model.changed.emit();
}

}  // namespace paloma
