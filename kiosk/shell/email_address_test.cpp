/*
 * Table test of EmailAddress::IsEmailAddress: each row pairs a text with the expected verdict,
 * covering label-length limits, missing parts, extra "@" signs, blanks and multi-byte characters.
 */
#include "kiosk/shell/email_address.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

struct EmailRow {
    const char* text;
    bool valid;
};

class EmailAddressCheck : public testing::TestWithParam<EmailRow> {};

TEST_P(EmailAddressCheck, DecidesByTheFirstTwoDomainLabels) {
    EXPECT_EQ(EmailAddress::IsEmailAddress(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EmailAddressCheck,
    testing::Values(EmailRow{"jo@example.com", true}, EmailRow{"jo@ab.cd", true},
                    EmailRow{"jo@a.com", false},                            // first label of 1
                    EmailRow{"jo@abcdefghijklmnopqrstuvwxyz.com", true},    // 26
                    EmailRow{"jo@abcdefghijklmnopqrstuvwxyza.com", false},  // 27
                    EmailRow{"jo@example.c", false},                        // second label of 1
                    EmailRow{"jo@example.co.uk", true}, EmailRow{"jo@", false},
                    EmailRow{"@example.com", false}, EmailRow{"example.com", false},
                    EmailRow{"jo@localhost", false}, EmailRow{"jo@.com", false},
                    EmailRow{"jo@example.com@x", true},  // later "@" parts are not looked at
                    EmailRow{"jo@ex@ample.com", false},  // the domain ends at the second "@"
                    EmailRow{" jo @example.com", true},  // blanks are not trimmed
                    EmailRow{"jo@\xC3\xA9t\xC3\xA9.fr", true}, EmailRow{"", false}),
    [](const testing::TestParamInfo<EmailRow>& info) {
        // Rows are named by index because their texts hold characters that test names cannot
        // contain.
        return "Row" + std::to_string(info.index);
    });

}  // namespace
}  // namespace paloma
