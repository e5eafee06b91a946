#pragma once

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
    // The address box's drop-down history; the address bar shows it when the
    // list opens.
    AddressHistory history;
};

}  // namespace paloma
