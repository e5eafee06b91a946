#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/ports/desktop_lock.h"

namespace paloma {

struct LockCall {
    LockSwitch which = LockSwitch::Desktop;
    LockState state = LockState::Released;

    friend bool operator==(const LockCall&, const LockCall&) = default;
};

// Records every set call in order; switches the test marks as failing answer
// false and keep their state.
class FakeDesktopLock : public DesktopLock {
public:
    bool set(LockSwitch which, LockState state) override {
        calls_.push_back({which, state});
        if (failing_.contains(which)) return false;
        states_[which] = state;
        return true;
    }

    void failSwitch(LockSwitch which) { failing_.insert(which); }
    const std::vector<LockCall>& calls() const { return calls_; }
    // The last state applied to the switch; nothing when it was never set.
    std::optional<LockState> state(LockSwitch which) const {
        auto found = states_.find(which);
        if (found == states_.end()) return std::nullopt;
        return found->second;
    }
    void clear() { calls_.clear(); }

private:
    std::vector<LockCall> calls_;
    std::map<LockSwitch, LockState> states_;
    std::set<LockSwitch> failing_;
};

}  // namespace paloma
