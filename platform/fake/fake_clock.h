#pragma once

#include <chrono>
#include <cstdint>

#include "platform/ports/clock.h"

namespace paloma {

// A clock that only moves when the test moves it. The local date-time and the
// monotonic milliseconds advance together, across midnight, month ends and
// leap years; milliseconds below one second are kept, so two half-second steps
// move the local time by one second. Advancing the clock alone fires no
// timer: FakeTimers::advance moves the clock along with its timers.
class FakeClock : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(const LocalDateTime& now) { setLocalNow(now); }

    LocalDateTime localNow() const override;
    std::int64_t monotonicMs() const override { return monotonicMs_; }

    // Sets the wall clock (out-of-range fields roll over, e.g. 31 April is
    // 1 May) and clears the part below one second. The monotonic clock stays.
    void setLocalNow(const LocalDateTime& now);
    void setMonotonicMs(std::int64_t ms) { monotonicMs_ = ms; }
    // Moves both clocks forward; a negative step throws std::invalid_argument,
    // since a monotonic clock never goes back.
    void advance(std::chrono::milliseconds step);

private:
    std::int64_t localMs_ = 0;  // milliseconds since 1970-01-01 00:00:00 local
    std::int64_t monotonicMs_ = 0;
};

}  // namespace paloma
