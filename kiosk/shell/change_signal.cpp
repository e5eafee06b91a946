#include "kiosk/shell/change_signal.h"

#include <utility>

namespace paloma {

void ChangeSignal::connect(Callback callback) {
    if (!callback) return;
    callbacks_.push_back(std::move(callback));
}

void ChangeSignal::emit() const {
    // A callback may connect another one; iterate over a copy.
    const std::vector<Callback> callbacks = callbacks_;
    for (const Callback& callback : callbacks)
        callback();
}

}  // namespace paloma
