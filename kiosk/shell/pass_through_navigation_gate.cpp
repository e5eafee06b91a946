/*
 * Allows every navigation request, whatever the browser element or request.
 */
#include "kiosk/shell/pass_through_navigation_gate.h"

namespace paloma {

NavigationDecision PassThroughNavigationGate::decide(int /*browserElement*/,
                                                     const NavigationRequest& /*request*/) {
    return NavigationDecision::Allow;
}

}  // namespace paloma
