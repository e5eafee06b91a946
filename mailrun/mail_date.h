#pragma once

#include <ctime>
#include <string>

namespace paloma {

// The Date header text: "Sat, 12 Dec 2026 13:31:21 +0100" with English day and month names
// whatever the process locale is.
class MailDate {
public:
    // The zone suffix from a bias in minutes (UTC minus local time, so east of UTC is
    // negative): -60 gives "+0100", 300 "-0500", -330 "+0530", 210 "-0330".
    static std::string FormatZone(int biasMinutes);

    // The local time fields followed by the zone of biasMinutes.
    static std::string Format(const std::tm& local, int biasMinutes);

    // The current local time with the system's current zone offset.
    static std::string Now();
};

}  // namespace paloma
