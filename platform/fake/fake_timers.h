#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/fake/fake_timer_schedule.h"
#include "platform/ports/timers.h"

namespace paloma {

class FakeClock;

// Deterministic timers: nothing fires until the test calls advance() or
// runPending(). Given a FakeClock, advance() moves it too, so a callback sees
// the clock at the moment its timer fell due.
class FakeTimers : public Timers {
public:
    FakeTimers();
    explicit FakeTimers(FakeClock& clock);

    std::unique_ptr<Timer> createTimer() override;
    void singleShot(int ms, std::function<void()> action) override;

    // Fires every timer and single shot that falls due within `step`, in time
    // order; a repeating timer fires as often as it falls due.
    void advance(std::chrono::milliseconds step) { schedule_->advance(step); }
    // Runs what is due now: zero-delay single shots, also those they post.
    void runPending() { schedule_->advance(std::chrono::milliseconds(0)); }

    std::int64_t nowMs() const { return schedule_->nowMs(); }
    std::size_t activeTimerCount() const { return schedule_->activeTimerCount(); }
    // Intervals of the running timers, in the order they were created.
    std::vector<int> activeIntervals() const { return schedule_->activeIntervals(); }
    std::size_t createdTimerCount() const { return schedule_->createdTimerCount(); }
    std::size_t pendingSingleShotCount() const { return schedule_->pendingSingleShotCount(); }
    // Milliseconds until the next timer or single shot falls due.
    std::optional<std::int64_t> msUntilNextDue() const { return schedule_->msUntilNextDue(); }
    // The delay of every singleShot() call, in order.
    const std::vector<int>& singleShotDelays() const { return singleShotDelays_; }

private:
    std::shared_ptr<FakeTimerSchedule> schedule_;
    std::vector<int> singleShotDelays_;
};

}  // namespace paloma
