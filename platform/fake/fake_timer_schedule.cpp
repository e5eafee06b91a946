/*
 * Runs a simulated millisecond time line for repeating timers and single shots. Timers live in a
 * map keyed by increasing id, and single shots in a vector. Both carry a due time and a sequence
 * number taken from nextOrder_. advance repeatedly picks the smallest (due, order) pair within its
 * target, moves the time there and fires that item. Calls with a removed id are ignored, and
 * queries on one answer 0 or false.
 */
#include "platform/fake/fake_timer_schedule.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "platform/fake/fake_clock.h"

namespace paloma {
namespace {

// A zero interval would fire endlessly at one moment; the fake lets such a
// timer fire once per millisecond instead.
int effectiveInterval(int interval) {
    return std::max(interval, 1);
}

}  // namespace

FakeTimerSchedule::TimerId FakeTimerSchedule::addTimer() {
    const TimerId id = nextId_++;
    // Ids come from nextId_ and are never reused, so a removed id cannot reach a later timer;
    // createdTimers_ counts every id made, not the live ones.
    timers_[id] = TimerState{};
    ++createdTimers_;
    return id;
}

void FakeTimerSchedule::removeTimer(TimerId id) {
    timers_.erase(id);
}

void FakeTimerSchedule::setInterval(TimerId id, int ms) {
    auto found = timers_.find(id);
    if (found == timers_.end()) return;
    // The interval is stored as given, so interval() reports 0 for a zero interval, while
    // scheduling uses at least 1.
    found->second.interval = ms;
    // Like the real timer, a running timer restarts with its new interval.
    if (found->second.active) schedule(found->second);
}

int FakeTimerSchedule::interval(TimerId id) const {
    auto found = timers_.find(id);
    return found == timers_.end() ? 0 : found->second.interval;
}

void FakeTimerSchedule::start(TimerId id) {
    auto found = timers_.find(id);
    if (found == timers_.end()) return;
    found->second.active = true;
    // Starting a running timer reschedules it from now: with interval 100, started at 0 and again
    // at 90, it falls due at 190.
    schedule(found->second);
}

void FakeTimerSchedule::stop(TimerId id) {
    auto found = timers_.find(id);
    // dueAt is left stale; only active timers are considered, and start recomputes it.
    if (found != timers_.end()) found->second.active = false;
}

bool FakeTimerSchedule::isActive(TimerId id) const {
    auto found = timers_.find(id);
    return found != timers_.end() && found->second.active;
}

void FakeTimerSchedule::setCallback(TimerId id, std::function<void()> onTick) {
    auto found = timers_.find(id);
    if (found != timers_.end()) found->second.callback = std::move(onTick);
}

void FakeTimerSchedule::addSingleShot(int ms, std::function<void()> action) {
    // A negative delay is clamped to 0, so the shot is due at the current moment and even
    // advance(0) runs it.
    singleShots_.push_back({now_ + std::max(ms, 0), nextOrder_++, std::move(action)});
}

void FakeTimerSchedule::schedule(TimerState& timer) {
    timer.dueAt = now_ + effectiveInterval(timer.interval);
    // Each schedule takes a fresh order, so a timer rescheduled later loses ties to items
    // scheduled earlier for the same moment.
    timer.order = nextOrder_++;
}

void FakeTimerSchedule::moveTo(std::int64_t moment) {
    // Time never moves backwards, and the clock advances by exactly the gap, keeping it in step
    // with now_.
    if (moment <= now_) return;
    if (clock_ != nullptr) clock_->advance(std::chrono::milliseconds(moment - now_));
    now_ = moment;
}

void FakeTimerSchedule::advance(std::chrono::milliseconds step) {
    if (step.count() < 0) throw std::invalid_argument("FakeTimers::advance: negative step");
    // The target is fixed before the loop, so items that callbacks post within the step still fire
    // if they fall due by it.
    const std::int64_t target = now_ + step.count();
    std::size_t firingsAtThisMoment = 0;
    for (;;) {
        // The next due item: (due time, order) decides, timers and single shots alike.
        std::optional<std::tuple<std::int64_t, std::uint64_t>> next;
        std::optional<TimerId> nextTimer;
        std::optional<std::size_t> nextShot;
        for (const auto& [id, timer] : timers_) {
            if (!timer.active || timer.dueAt > target) continue;
            const auto key = std::make_tuple(timer.dueAt, timer.order);
            if (next && *next <= key) continue;
            next = key;
            nextTimer = id;
            nextShot.reset();
        }
        for (std::size_t index = 0; index < singleShots_.size(); ++index) {
            const SingleShot& shot = singleShots_[index];
            if (shot.dueAt > target) continue;
            const auto key = std::make_tuple(shot.dueAt, shot.order);
            if (next && *next <= key) continue;
            next = key;
            nextShot = index;
            nextTimer.reset();
        }
        if (!next) break;
        // The counter restarts whenever time moves forward, so the limit counts firings at a
        // single moment only.
        if (std::get<0>(*next) > now_) firingsAtThisMoment = 0;
        if (++firingsAtThisMoment > kMaxFiringsAtOneMoment) {
            throw std::logic_error(
                "FakeTimers::advance: endless firing at one moment; a callback keeps posting "
                "zero-delay single shots");
        }
        moveTo(std::get<0>(*next));

        // Reschedule or remove before calling, and call a copy: the callback
        // may restart, stop or destroy its own timer.
        std::function<void()> call;
        if (nextTimer) {
            TimerState& timer = timers_.at(*nextTimer);
            schedule(timer);
            call = timer.callback;
        } else {
            // The action is moved out and its entry erased before the call, so a shot that posts
            // new shots cannot run twice.
            call = std::move(singleShots_[*nextShot].action);
            singleShots_.erase(singleShots_.begin() + static_cast<std::ptrdiff_t>(*nextShot));
        }
        if (call) call();
    }
    // After the last due item, time still moves to the target: advance(99) with a last firing at
    // 90 ends at 99.
    moveTo(target);
}

std::size_t FakeTimerSchedule::activeTimerCount() const {
    return static_cast<std::size_t>(std::count_if(
        timers_.begin(), timers_.end(), [](const auto& entry) { return entry.second.active; }));
}

std::vector<int> FakeTimerSchedule::activeIntervals() const {
    std::vector<int> intervals;
    for (const auto& [id, timer] : timers_) {
        // The map iterates by id, and ids increase, so this lists intervals in creation order.
        if (timer.active) intervals.push_back(timer.interval);
    }
    return intervals;
}

std::optional<std::int64_t> FakeTimerSchedule::msUntilNextDue() const {
    std::optional<std::int64_t> earliest;
    for (const auto& [id, timer] : timers_) {
        if (timer.active && (!earliest || timer.dueAt < *earliest)) earliest = timer.dueAt;
    }
    for (const SingleShot& shot : singleShots_) {
        // Single shots have no active flag, so every pending one counts.
        if (!earliest || shot.dueAt < *earliest) earliest = shot.dueAt;
    }
    if (!earliest) return std::nullopt;
    return *earliest - now_;
}

}  // namespace paloma
