/*
 * Builds FakeTimers on a shared FakeTimerSchedule, with or without a clock to move. Each
 * singleShot delay is recorded exactly as passed, before the schedule clamps negative delays.
 */
#include "platform/fake/fake_timers.h"

#include <utility>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_timer.h"

namespace paloma {

FakeTimers::FakeTimers() : schedule_(std::make_shared<FakeTimerSchedule>(nullptr)) {}

FakeTimers::FakeTimers(FakeClock& clock) : schedule_(std::make_shared<FakeTimerSchedule>(&clock)) {}

std::unique_ptr<Timer> FakeTimers::createTimer() {
    return std::make_unique<FakeTimer>(schedule_);
}

void FakeTimers::singleShot(int ms, std::function<void()> action) {
    singleShotDelays_.push_back(ms);
    schedule_->addSingleShot(ms, std::move(action));
}

}  // namespace paloma
