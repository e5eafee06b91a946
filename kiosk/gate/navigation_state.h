#pragma once

#include <string>

#include "kiosk/gate/address_history.h"

namespace paloma {

// Process-wide state that the gate, page completion, the feed reader and the
// settings page share. Owned by main() next to the kiosk context.
struct NavigationState {
    // Set by the feed renderer while its page is shown; every gate run clears it.
    bool feedPage = false;
    // The home-page test of "about:apply": pending until the test browser
    // completes or fails; failed when it reported an error.
    bool urlTestPending = false;
    bool urlTestFailed = false;
    // The off-screen mirror of the address box holds the last completed address
    // (unless a feed page is shown).
    std::string hiddenText;
    AddressHistory history;
};

}  // namespace paloma
