#pragma once

#include "platform/ports/browser_events.h"

namespace paloma {

// The entry point through which every tab browser's navigation request passes
// before anything loads.
class NavigationGate {
public:
    virtual ~NavigationGate() = default;
    virtual NavigationDecision decide(int browserElement, const NavigationRequest& request) = 0;
};

}  // namespace paloma
