/*
 * Implements the kiosk message box presenter: Show fills the box state from the style, tells the
 * view to show it modally or modelessly, and fires changed at each state change. A waiting box
 * returns the pressed button's number and is marked hidden again before Show returns; a style 0
 * box stays on screen until Hide or the next Show.
 */
#include "kiosk/shell/kiosk_message_box.h"

namespace paloma {

namespace {

constexpr int kHighestStyle = 7;
constexpr int kQuestionStyle = 2;

}  // namespace

const KioskMessageBoxLayout& KioskMessageBox::layout() {
    static const KioskMessageBoxLayout fixed;
    return fixed;
}

int KioskMessageBox::Show(const std::string& text, int style, const std::string& title) {
    // Closes a style 0 box still on screen before the new one replaces its state.
    Hide();
    state_.text = text;
    state_.title = title;
    // Styles outside 0 to 7 leave the previous box's buttons as they were.
    setButtons(style);
    // Pictures exist for styles 1 to 7 only; any other style shows none.
    state_.picture = style > 0 && style <= kHighestStyle ? style : 0;
    // Every style above 0 waits, including styles above 7, which show no picture.
    state_.modal = style > 0;
    state_.visible = true;
    changed_.emit();

    if (!state_.modal) {
        view_.showModeless();
        return 0;
    }
    const std::optional<int> pressed = view_.showModal();
    // A question closed without an answer counts as No; any other box as OK.
    const int fallback = style == kQuestionStyle ? static_cast<int>(MessageBoxButton::No)
                                                 : static_cast<int>(MessageBoxButton::Ok);
    // Example: a style 2 box closed without a button stores 2 (No); a style 5 box closed the same
    // way stores 0 (OK).
    nMsgResp_ = pressed.value_or(fallback);
    state_.visible = false;
    state_.modal = false;
    changed_.emit();
    return nMsgResp_;
}

void KioskMessageBox::Hide() {
    // Only a visible box is hidden, so repeated calls fire changed once.
    if (!state_.visible) return;
    view_.hide();
    state_.visible = false;
    state_.modal = false;
    changed_.emit();
}

void KioskMessageBox::setButtons(int style) {
    if (style < 0 || style > kHighestStyle) return;
    // Style 0 shows no button; style 2 shows Yes and No; styles 1 and 3 to 7 show OK alone.
    const bool ok = style != 0 && style != kQuestionStyle;
    const bool yesNo = style == kQuestionStyle;
    state_.okVisible = ok;
    state_.yesVisible = yesNo;
    state_.noVisible = yesNo;
}

}  // namespace paloma
