/*
 * Adapts the Timer interface to a FakeTimerSchedule. Each FakeTimer registers an id when
 * constructed, forwards every call with that id, and removes the id when destroyed. Holding the
 * schedule through shared_ptr keeps it alive while any timer exists, even after the FakeTimers
 * that created it is gone.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/fake/fake_timer_schedule.h"
#include "platform/ports/timers.h"

namespace paloma {

// One timer made by FakeTimers; its state lives in the shared schedule.
class FakeTimer : public Timer {
public:
    explicit FakeTimer(std::shared_ptr<FakeTimerSchedule> schedule)
        : schedule_(std::move(schedule)), id_(schedule_->addTimer()) {}
    ~FakeTimer() override { schedule_->removeTimer(id_); }
    FakeTimer(const FakeTimer&) = delete;
    FakeTimer& operator=(const FakeTimer&) = delete;

    void setInterval(int ms) override { schedule_->setInterval(id_, ms); }
    int interval() const override { return schedule_->interval(id_); }
    void start() override { schedule_->start(id_); }
    void stop() override { schedule_->stop(id_); }
    bool isActive() const override { return schedule_->isActive(id_); }
    void setCallback(std::function<void()> onTick) override {
        schedule_->setCallback(id_, std::move(onTick));
    }

private:
    std::shared_ptr<FakeTimerSchedule> schedule_;
    FakeTimerSchedule::TimerId id_;
};

}  // namespace paloma
