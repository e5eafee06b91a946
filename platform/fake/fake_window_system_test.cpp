/*
 * Checks one FakeWindowSystem through a sequence of actions: focus changes, enabling, typing, a
 * failed key to an unknown id, both close responses, and the recorded action list.
 */
#include "platform/fake/fake_window_system.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

TEST(FakeWindowSystemTest, ActionsAreRecordedAndChangeTheDesktop) {
    FakeWindowSystem windows;
    windows.setWindows(
        {{1, "Kiosk", "paloma", 100, true, true}, {2, "Chat", "chat", 200, true, true}});
    windows.setForeground(2);

    EXPECT_TRUE(windows.bringToFront(1));
    EXPECT_EQ(windows.foregroundWindow()->title, "Kiosk");
    EXPECT_TRUE(windows.setEnabled(2, false));
    EXPECT_FALSE(windows.window(2)->enabled);
    EXPECT_TRUE(windows.typeText(2, "hello "));
    EXPECT_TRUE(windows.typeText(2, "there"));
    EXPECT_TRUE(windows.sendKey(2, "Return"));
    // The "Return" from sendKey is not part of the typed text.
    EXPECT_EQ(windows.typedInto(2), "hello there");
    EXPECT_FALSE(windows.sendKey(99, "Return"));

    EXPECT_TRUE(windows.close(2));
    EXPECT_EQ(windows.window(2), std::nullopt);
    windows.setCloseResponse(FakeWindowSystem::CloseResponse::WindowStays);
    EXPECT_TRUE(windows.close(1));
    EXPECT_TRUE(windows.window(1).has_value());

    // All eight calls are recorded, including the failed sendKey to 99 and the close that left
    // window 1 in place.
    ASSERT_EQ(windows.actions().size(), 8u);
    EXPECT_EQ(windows.actions()[1], (WindowActionCall{WindowAction::Disable, 2, ""}));
    EXPECT_EQ(windows.actions()[4], (WindowActionCall{WindowAction::SendKey, 2, "Return"}));
}

}  // namespace
}  // namespace paloma
