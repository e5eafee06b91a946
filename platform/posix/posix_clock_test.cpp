/*
 * Checks PosixClock against the C library directly: the calendar fields must equal those
 * localtime_r gives for the same second, and two monotonic readings taken in order must not
 * decrease.
 */
#include "platform/posix/posix_clock.h"

#include <gtest/gtest.h>

#include <time.h>

namespace paloma {
namespace {

TEST(PosixClockTest, LocalTimeIsTheSystemsAndTheMonotonicClockNeverGoesBack) {
    PosixClock clock;
    // Retried when a second boundary falls between the two readings.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const time_t before = ::time(nullptr);
        const LocalDateTime now = clock.localNow();
        // When the seconds counter moved while localNow ran, the two readings may name different
        // seconds, so the attempt is dropped; after three dropped attempts the field checks do not
        // run at all.
        if (::time(nullptr) != before) continue;
        struct tm local {};
        ::localtime_r(&before, &local);
        EXPECT_EQ(now.year, local.tm_year + 1900);
        EXPECT_EQ(now.month, local.tm_mon + 1);
        EXPECT_EQ(now.day, local.tm_mday);
        EXPECT_EQ(now.hour, local.tm_hour);
        EXPECT_EQ(now.minute, local.tm_min);
        EXPECT_EQ(now.second, local.tm_sec);
        break;
    }
    const std::int64_t first = clock.monotonicMs();
    EXPECT_LE(first, clock.monotonicMs());
}

}  // namespace
}  // namespace paloma
