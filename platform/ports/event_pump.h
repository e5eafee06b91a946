#pragma once

namespace paloma {

// Lets the few wait loops of the kiosk (sockets closing, feed loading) keep the
// user interface alive while they wait.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processPendingEvents() = 0;
};

}  // namespace paloma
