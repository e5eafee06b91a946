/*
 * Checks the fake clock against calendar edge cases: steps across midnight, month and year ends,
 * and leap and non-leap Februaries, including century years. It also covers out-of-range fields
 * rolling over, sub-second steps adding up and the monotonic counter moving along.
 */
#include "platform/fake/fake_clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace paloma {
namespace {

// Formats the time as YYYY-MM-DD hh:mm:ss, so a failing row prints a readable start and result.
std::string text(const LocalDateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

TEST(FakeClockTest, AdvanceFollowsTheCalendar) {
    struct Row {
        LocalDateTime start;
        std::chrono::milliseconds step;
        const char* expected;
    };
    using std::chrono::hours;
    using std::chrono::seconds;
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one; month
    // 13 with hour 24 becomes 2 January of the next year.
    const Row rows[] = {
        {{2008, 5, 20, 23, 59, 59}, seconds(1), "2008-05-21 00:00:00"},
        {{2008, 1, 31, 12, 0, 0}, hours(24), "2008-02-01 12:00:00"},
        {{2008, 4, 30, 23, 0, 0}, hours(1), "2008-05-01 00:00:00"},
        {{2008, 12, 31, 23, 59, 59}, seconds(1), "2009-01-01 00:00:00"},
        {{2024, 2, 28, 0, 0, 0}, hours(24), "2024-02-29 00:00:00"},
        {{2023, 2, 28, 0, 0, 0}, hours(24), "2023-03-01 00:00:00"},
        {{2000, 2, 28, 0, 0, 0}, hours(24), "2000-02-29 00:00:00"},
        {{1900, 2, 28, 0, 0, 0}, hours(24), "1900-03-01 00:00:00"},
        {{2024, 1, 1, 0, 0, 0}, hours(24 * 366), "2025-01-01 00:00:00"},
        {{2023, 3, 1, 10, 0, 0}, seconds(0), "2023-03-01 10:00:00"},
        // Out-of-range fields roll over when set.
        {{2023, 4, 31, 0, 0, 0}, seconds(0), "2023-05-01 00:00:00"},
        {{2023, 13, 1, 24, 0, 0}, seconds(0), "2024-01-02 00:00:00"},
    };
    for (const Row& row : rows) {
        FakeClock clock(row.start);
        clock.advance(row.step);
        EXPECT_EQ(text(clock.localNow()), row.expected) << text(row.start);
    }
}

TEST(FakeClockTest, MillisecondsAccumulateAndMonotonicMovesAlong) {
    FakeClock clock({2010, 6, 30, 23, 59, 59});
    clock.setMonotonicMs(5000);
    // 600 ms stays below a second, so the shown time is unchanged; the next 400 ms completes the
    // second and crosses into July.
    clock.advance(std::chrono::milliseconds(600));
    EXPECT_EQ(text(clock.localNow()), "2010-06-30 23:59:59");
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(text(clock.localNow()), "2010-07-01 00:00:00");
    // Monotonic started at 5000 and moved by the same 1000 ms as the wall clock.
    EXPECT_EQ(clock.monotonicMs(), 6000);

    // Setting the wall clock back leaves the monotonic clock alone.
    clock.setLocalNow({2001, 1, 1, 0, 0, 0});
    EXPECT_EQ(clock.monotonicMs(), 6000);
    EXPECT_THROW(clock.advance(std::chrono::milliseconds(-1)), std::invalid_argument);
}

}  // namespace
}  // namespace paloma
