/*
 * Implements the clock port with the C library's local time, following the system's time zone
 * rules through localtime_r, and with the standard steady clock counted in milliseconds since its
 * own epoch.
 */
#include "platform/posix/posix_clock.h"

#include <time.h>

#include <chrono>

namespace paloma {

LocalDateTime PosixClock::localNow() const {
    const time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    LocalDateTime result;
    // struct tm counts years from 1900 and months from zero, so both are shifted here; tm_mon 0
    // becomes month 1.
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    // A leap second (60) is shown as the last second of its minute.
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return result;
}

std::int64_t PosixClock::monotonicMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace paloma
