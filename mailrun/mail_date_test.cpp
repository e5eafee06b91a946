/*
 * Checks MailDate's zone suffix for east, west, zero and sub-hour biases, the full text for a
 * fixed time, and the shape of the current date.
 */
#include "mailrun/mail_date.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

TEST(MailDateTest, ZoneFromBias) {
    const struct {
        int bias;
        const char* zone;
    } rows[] = {
        {-60, "+0100"},
        {300, "-0500"},
        {-330, "+0530"},
        {210, "-0330"},
        {0, "+0000"},
        {-765, "+1245"},
        // Less than an hour west of UTC: the sign must still say west.
        {30, "-0030"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MailDate::FormatZone(row.bias), row.zone) << row.bias;
}

TEST(MailDateTest, EnglishNamesAndZoneAfterOneBlank) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 5;
    local.tm_wday = 6;
    local.tm_hour = 9;
    local.tm_min = 4;
    local.tm_sec = 7;
    EXPECT_EQ(MailDate::Format(local, -60), "Sat, 05 Dec 2026 09:04:07 +0100");
}

TEST(MailDateTest, NowHasTheDateShape) {
    const std::string now = MailDate::Now();
    // The text before the zone is 26 characters, so the sign sits at index 26 and the whole string
    // is 31 characters long.
    ASSERT_EQ(now.size(), 31u) << now;
    EXPECT_EQ(now[3], ',');
    EXPECT_TRUE(now[26] == '+' || now[26] == '-') << now;
}

}  // namespace
}  // namespace paloma
