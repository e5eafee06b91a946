/*
 * Tests DisclaimerLock through a started shell in Kiosk Mode. Each title row sets the log-off
 * pending flag, fires a title change on the current tab, and compares a compact string of the
 * toolbar's and address box's enabled state; every row also checks that the flag is cleared. A
 * separate test follows the lock from start-up through two title changes.
 */
#include "kiosk/shell/disclaimer_lock.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_fixture.h"

namespace paloma {
namespace {

using shell_test::ShellUnderTest;

// Enabled state of the visible buttons 1..22 ('-' for hidden ones) and of the
// address box.
std::string lockState(const MainWindowModel& model) {
    // Builds one character per toolbar button in toolbar order: '-' for hidden, '1' for enabled,
    // '0' for disabled, then the address box state.
    std::string state;
    for (const ToolbarButton& button : model.toolbar.buttons()) {
        state += !button.visible ? '-' : button.enabled ? '1' : '0';
    }
    return state + (model.addressBox.enabled ? " address on" : " address off");
}

// Only DISC varies between tests; the other visibility flags are held fixed so every row shares
// one set of visible buttons.
KioskSettings withDisclaimer(const char* title) {
    KioskSettings settings;
    settings.DISC = title;
    settings.LOBV = true;
    settings.SBV = false;
    settings.MBV = false;
    settings.ScBV = false;
    return settings;
}

struct TitleRow {
    const char* name;
    const char* DISC;
    const char* title;
    bool logOffPending;
    const char* expected;  // buttons 1..22, then the address box
};

class DisclaimerOnTitle : public testing::TestWithParam<TitleRow> {};

// Locked rows disable buttons 1, 2, 4, 6, 16 and 17 and the address box, while 3, 5, 21 and 22
// stay on; a pending log-off also turns off button 21.
TEST_P(DisclaimerOnTitle, LocksWhileTheDisclaimerPageIsShown) {
    const TitleRow& row = GetParam();
    ShellUnderTest shell(AppMode::Kiosk, withDisclaimer(row.DISC));
    shell.start();
    shell.context.logOffPending = row.logOffPending;

    shell.current().fireTitleChanged(row.title);

    EXPECT_EQ(lockState(shell.model), row.expected);
    EXPECT_FALSE(shell.context.logOffPending);
}

//                                                             1234567890123456789012
INSTANTIATE_TEST_SUITE_P(
    Titles, DisclaimerOnTitle,
    testing::Values(
        TitleRow{"OtherPageUnlocks", "Terms", "News", false, "111111---------11---11 address on"},
        TitleRow{"DisclaimerLocks", "Terms", "Terms", false, "001010---------00---11 address off"},
        TitleRow{"TitleComparedExactly", "Terms", "terms", false,
                 "111111---------11---11 address on"},
        TitleRow{"LogOffPendingLocksAll", "Terms", "News", true,
                 "001010---------00---01 address off"},
        TitleRow{"NoDisclaimer", "", "Terms", false, "111111---------11---11 address on"},
        TitleRow{"NoDisclaimerLogOffPending", "", "Terms", true,
                 "111111---------11---01 address on"}),
    [](const testing::TestParamInfo<TitleRow>& info) { return info.param.name; });

// Layout in Kiosk Mode with DISC set locks at once, before any title is seen; a different title
// unlocks and the disclaimer title locks again.
TEST(DisclaimerLock, KioskStartsLockedAndFollowingALinkUnlocks) {
    ShellUnderTest shell(AppMode::Kiosk, withDisclaimer("Terms"));
    shell.start();
    EXPECT_EQ(lockState(shell.model), "001010---------00---11 address off");

    shell.current().fireTitleChanged("Welcome");
    EXPECT_EQ(lockState(shell.model), "111111---------11---11 address on");

    shell.current().fireTitleChanged("Terms");
    EXPECT_EQ(lockState(shell.model), "001010---------00---11 address off");
}

}  // namespace
}  // namespace paloma
