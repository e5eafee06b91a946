#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ports/screen_saver.h"

namespace paloma {

// The system saver settings as a plain value: apply() replaces them (unless
// the test makes it fail) and is recorded; the idle time is set by the test.
class FakeScreenSaverControl : public ScreenSaverControl {
public:
    enum class Readable { Yes, No };
    enum class Applies { Yes, No };

    std::optional<SystemSaverState> current() override {
        if (readable_ == Readable::No) return std::nullopt;
        return state_;
    }
    bool apply(const SystemSaverState& state) override {
        applied_.push_back(state);
        if (applies_ == Applies::No) return false;
        state_ = state;
        return true;
    }
    std::int64_t idleMilliseconds() override { return idleMs_; }

    void setState(const SystemSaverState& state) { state_ = state; }
    const SystemSaverState& state() const { return state_; }
    void setReadable(Readable readable) { readable_ = readable; }
    void setApplies(Applies applies) { applies_ = applies; }
    void setIdleMilliseconds(std::int64_t ms) { idleMs_ = ms; }
    const std::vector<SystemSaverState>& appliedStates() const { return applied_; }

private:
    SystemSaverState state_;
    std::vector<SystemSaverState> applied_;
    std::int64_t idleMs_ = 0;
    Readable readable_ = Readable::Yes;
    Applies applies_ = Applies::Yes;
};

}  // namespace paloma
