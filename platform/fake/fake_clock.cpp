/*
 * Converts between one millisecond count since local midnight of 1970-01-01 and calendar date-time
 * fields. Days and seconds are split with floor division, so times before 1970 still fall on the
 * right day. Day numbers map to year, month and day through eras of 400 years, each 146097 days
 * long. setLocalNow folds months into years first so out-of-range fields roll over, and advance
 * moves the wall and monotonic counts by the same step.
 */
#include "platform/fake/fake_clock.h"

#include <stdexcept>

namespace paloma {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    // Plain division truncates toward zero; this rounds toward negative infinity, so -1 ms gives
    // day -1 rather than day 0.
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Days since 1970-01-01 of the first day of a month in the proleptic Gregorian
// calendar (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t year, int month) {
    // Years are counted from March, so the leap day ends the year and January and February belong
    // to the year before.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // March is month 0 here: March gives (0+2)/5 = 0, April (153+2)/5 = 31, the offset of each
    // month's first day.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February were counted in the previous year, so one is added back for them.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

LocalDateTime FakeClock::localNow() const {
    // Floor division keeps the remainder in one day's range even for negative counts; milliseconds
    // below a second are dropped here but stay in localMs_.
    const std::int64_t days = floorDiv(localMs_, kMsPerDay);
    const std::int64_t secondOfDay = (localMs_ - days * kMsPerDay) / kMsPerSecond;
    const CivilDate date = civilFromDays(days);
    LocalDateTime now;
    now.year = static_cast<int>(date.year);
    now.month = date.month;
    now.day = date.day;
    now.hour = static_cast<int>(secondOfDay / 3600);
    now.minute = static_cast<int>(secondOfDay / 60 % 60);
    now.second = static_cast<int>(secondOfDay % 60);
    return now;
}

void FakeClock::setLocalNow(const LocalDateTime& now) {
    // A month count lets month 13 roll over: 2023 and month 13 give 24288, which is year 2024,
    // month 1.
    const std::int64_t monthIndex = std::int64_t{now.year} * 12 + (now.month - 1);
    const std::int64_t year = floorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    // Days, hours, minutes and seconds overflow by plain addition: 31 April is 30 days after 1
    // April, which is 1 May.
    const std::int64_t days = daysFromCivil(year, month) + (now.day - 1);
    const std::int64_t seconds =
        std::int64_t{now.hour} * 3600 + std::int64_t{now.minute} * 60 + now.second;
    localMs_ = days * kMsPerDay + seconds * kMsPerSecond;
}

void FakeClock::advance(std::chrono::milliseconds step) {
    // The check comes before either count changes, so a refused step leaves both clocks as they
    // were.
    if (step.count() < 0) throw std::invalid_argument("FakeClock::advance: negative step");
    localMs_ += step.count();
    monotonicMs_ += step.count();
}

}  // namespace paloma
