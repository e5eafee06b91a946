#pragma once

#include <functional>
#include <utility>

#include "platform/ports/event_pump.h"

namespace paloma {

// Counts the wait loops' calls; the hook lets a test make something happen
// while the code waits (a socket closes, a page finishes loading).
class FakeEventPump : public EventPump {
public:
    void processPendingEvents() override {
        ++calls_;
        if (hook_) hook_();
    }

    void onProcess(std::function<void()> hook) { hook_ = std::move(hook); }
    int calls() const { return calls_; }

private:
    int calls_ = 0;
    std::function<void()> hook_;
};

}  // namespace paloma
