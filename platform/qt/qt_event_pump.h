#pragma once

#include "platform/ports/event_pump.h"

namespace paloma {

// Runs the events that are waiting and returns.
class QtEventPump : public EventPump {
public:
    void processPendingEvents() override;
};

}  // namespace paloma
