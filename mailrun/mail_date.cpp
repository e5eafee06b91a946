/*
 * Builds Date header text by hand with fixed English names, so the process locale never changes
 * it. Now reads the local time and derives the bias from its UTC offset, then passes both to
 * Format, which appends FormatZone's suffix.
 */
#include "mailrun/mail_date.h"

#include <cstdio>
#include <cstdlib>

namespace paloma {

std::string MailDate::FormatZone(int biasMinutes) {
    // The sign follows the bias itself, so a zone less than an hour west of UTC (bias 30)
    // still reads "-0030".
    const char sign = biasMinutes > 0 ? '-' : '+';
    const int magnitude = std::abs(biasMinutes);
    char text[8];
    // For bias -330 the magnitude is 330, which is 5 hours and 30 minutes, giving "+0530"; the %
    // 100 keeps the hours to two digits.
    std::snprintf(text, sizeof text, "%c%02d%02d", sign, (magnitude / 60) % 100, magnitude % 60);
    return text;
}

std::string MailDate::Format(const std::tm& local, int biasMinutes) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The % 7 and % 12 keep the table indexes in range.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d ", kDays[local.tm_wday % 7],
                  local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return text + FormatZone(biasMinutes);
}

std::string MailDate::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, so one hour east (3600) gives bias -60 and "+0100".
    return Format(local, static_cast<int>(-local.tm_gmtoff / 60));
}

}  // namespace paloma
