#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace paloma {

class FakeClock;

// The time line behind FakeTimers and its FakeTimer objects: repeating timers
// and single shots, fired in order of their due time (ties in the order they
// were scheduled). Shared by the timers and every timer it created, so either
// may be destroyed first.
class FakeTimerSchedule {
public:
    using TimerId = std::uint64_t;

    explicit FakeTimerSchedule(FakeClock* clock) : clock_(clock) {}

    TimerId addTimer();
    void removeTimer(TimerId id);
    void setInterval(TimerId id, int ms);
    int interval(TimerId id) const;
    void start(TimerId id);
    void stop(TimerId id);
    bool isActive(TimerId id) const;
    void setCallback(TimerId id, std::function<void()> onTick);

    void addSingleShot(int ms, std::function<void()> action);

    // Fires everything that falls due within `step`, moving the time (and the
    // clock, if any) to each due moment before firing it. Callbacks may create,
    // start, stop or destroy timers, the firing one included.
    void advance(std::chrono::milliseconds step);

    std::int64_t nowMs() const { return now_; }
    std::size_t activeTimerCount() const;
    std::vector<int> activeIntervals() const;
    std::size_t pendingSingleShotCount() const { return singleShots_.size(); }
    std::size_t createdTimerCount() const { return createdTimers_; }
    std::optional<std::int64_t> msUntilNextDue() const;

    // Firings allowed at one moment before advance() takes them for an endless
    // loop (a callback posting zero-delay single shots for ever). Repeating
    // timers cannot loop: they fire at least a millisecond apart.
    static constexpr std::size_t kMaxFiringsAtOneMoment = 10'000;

private:
    struct TimerState {
        int interval = 0;
        bool active = false;
        std::int64_t dueAt = 0;
        std::uint64_t order = 0;
        std::function<void()> callback;
    };
    struct SingleShot {
        std::int64_t dueAt = 0;
        std::uint64_t order = 0;
        std::function<void()> action;
    };

    void schedule(TimerState& timer);
    void moveTo(std::int64_t moment);

    FakeClock* clock_;
    std::int64_t now_ = 0;
    TimerId nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::size_t createdTimers_ = 0;
    std::map<TimerId, TimerState> timers_;
    std::vector<SingleShot> singleShots_;
};

}  // namespace paloma
