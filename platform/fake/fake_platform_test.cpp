#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

// The bundle hands out its own fakes, and its timers move its clock.
TEST(FakePlatformTest, TheBundlesTimersMoveItsClock) {
    FakePlatform fakes;
    fakes.clock.setLocalNow({2011, 2, 28, 23, 59, 0});
    Platform platform = fakes.platform();
    LocalDateTime seen;
    platform.timers.singleShot(60'000, [&] { seen = platform.clock.localNow(); });
    fakes.timers.advance(std::chrono::minutes(2));
    EXPECT_EQ(seen.month, 3);
    EXPECT_EQ(seen.day, 1);
    EXPECT_EQ(seen.minute, 0);
    EXPECT_EQ(fakes.clock.monotonicMs(), 120'000);
    EXPECT_EQ(&platform.browsers, &fakes.browsers);
    EXPECT_EQ(&platform.files, &fakes.files);
}

}  // namespace
}  // namespace paloma
