#pragma once

#include <string>

#include "kiosk/shell/change_signal.h"
#include "kiosk/shell/kiosk_message_box_view.h"
#include "platform/ports/geometry.h"

namespace paloma {

// Element numbers of the box's buttons, which are also its results.
enum class MessageBoxButton { Ok = 0, Yes = 1, No = 2 };

// Where the box's controls sit, in twips, inside its 5820 x 1800 window, which
// the view centres on the main window.
struct KioskMessageBoxLayout {
    int width = 5820;
    int height = 1800;
    TwipsRect picture{120, 120, 1095, 1095};     // Image1
    TwipsRect text{1380, 120, 4215, 1095};       // Label1
    TwipsRect okButton{2302, 1320, 1215, 375};   // Command1(0), centred
    TwipsRect yesButton{1650, 1320, 1215, 375};  // Command1(1)
    TwipsRect noButton{2955, 1320, 1215, 375};   // Command1(2), beside Yes
};

// What the message box window shows.
struct KioskMessageBoxState {
    std::string text;
    std::string title;
    bool okVisible = false;
    bool yesVisible = false;
    bool noVisible = false;
    int picture = 0;  // 0: no picture
    bool visible = false;
    bool modal = false;
};

// The kiosk's own message box for every message to kiosk users. Styles: 0 no
// button and no wait; 1 OK; 2 Yes and No; 3 to 7 OK. Styles above 0 show the
// picture of their number and wait for the user.
class KioskMessageBox {
public:
    explicit KioskMessageBox(KioskMessageBoxView& view) : view_(view) {}

    // Shows the box; returns nMsgResp once the user has closed a waiting box,
    // 0 at once for style 0.
    int Show(const std::string& text, int style, const std::string& title);

    const KioskMessageBoxState& state() const { return state_; }
    static const KioskMessageBoxLayout& layout();
    int nMsgResp() const { return nMsgResp_; }
    ChangeSignal& changed() { return changed_; }

    // Hides a box left on screen by style 0 (for example at shutdown).
    void Hide();

private:
    void setButtons(int style);

    KioskMessageBoxView& view_;
    KioskMessageBoxState state_;
    int nMsgResp_ = 0;
    ChangeSignal changed_;
};

}  // namespace paloma
