#pragma once

#include "kiosk/shell/navigation_gate.h"

namespace paloma {

// Lets every navigation through; stands in until the real gate is bound.
class PassThroughNavigationGate : public NavigationGate {
public:
    NavigationDecision decide(int browserElement, const NavigationRequest& request) override;
};

}  // namespace paloma
