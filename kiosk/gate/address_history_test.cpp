/*
 * Checks the history's cap of ten, its newest-first order and that a repeated address is not
 * moved.
 */
#include "kiosk/gate/address_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paloma {
namespace {

TEST(AddressHistory, TenAddressesNewestFirst) {
    AddressHistory history;
    // Eleven adds push out site1, the oldest, leaving site11 at the front and site2 at the back.
    for (int n = 1; n <= 11; ++n)
        history.Add("http://site" + std::to_string(n) + ".example/");

    ASSERT_EQ(history.entries().size(), 10u);
    EXPECT_EQ(history.entries().front(), "http://site11.example/");
    EXPECT_EQ(history.entries().back(), "http://site2.example/");
}

TEST(AddressHistory, KnownAddressKeepsItsPlace) {
    AddressHistory history;
    history.Add("http://a.example/");
    history.Add("http://b.example/");
    history.Add("http://a.example/");
    // Matching is exact, so the upper-case spelling counts as new and goes to the front, while the
    // repeated lower-case address stays where it was.
    history.Add("HTTP://A.EXAMPLE/");

    EXPECT_EQ(history.entries(), (std::vector<std::string>{"HTTP://A.EXAMPLE/", "http://b.example/",
                                                           "http://a.example/"}));
}

}  // namespace
}  // namespace paloma
