/*
 * Tests FakeTimers driving a FakeClock. The cases cover firing order by due time and schedule
 * order, the clock seen by callbacks, callbacks that change timers, restarting, and runPending.
 * They also cover timers outliving their factory and the endless-loop guard. The fixture's
 * makeTimer logs "name@now" on each tick, so an expected log shows both the order and the moment
 * of every firing.
 */
#include "platform/fake/fake_timers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"

namespace paloma {
namespace {

using std::chrono::milliseconds;

class FakeTimersTest : public ::testing::Test {
protected:
    std::unique_ptr<Timer> makeTimer(int interval, const std::string& name) {
        auto timer = timers.createTimer();
        timer->setInterval(interval);
        timer->setCallback(
            [this, name] { log.push_back(name + "@" + std::to_string(timers.nowMs())); });
        return timer;
    }

    FakeClock clock;
    FakeTimers timers{clock};
    std::vector<std::string> log;
};

TEST_F(FakeTimersTest, FiresEverythingDueInTimeOrderAsOftenAsItFallsDue) {
    auto fast = makeTimer(30, "fast");
    auto slow = makeTimer(100, "slow");
    fast->start();
    slow->start();
    timers.singleShot(45, [this] { log.push_back("shot@" + std::to_string(timers.nowMs())); });

    timers.advance(milliseconds(99));
    // fast falls due at 30, 60 and 90, and the shot at 45; slow's first tick at 100 lies beyond
    // the 99 ms step.
    EXPECT_EQ(log, (std::vector<std::string>{"fast@30", "shot@45", "fast@60", "fast@90"}));
    EXPECT_EQ(timers.nowMs(), 99);
    EXPECT_EQ(clock.monotonicMs(), 99);
    EXPECT_EQ(timers.pendingSingleShotCount(), 0u);
}

TEST_F(FakeTimersTest, EqualDueTimesFireInTheOrderTheyWereScheduled) {
    auto fast = makeTimer(50, "fast");
    auto slow = makeTimer(100, "slow");
    slow->start();
    fast->start();
    timers.advance(milliseconds(100));
    // The slow timer was scheduled for 100 at 0, the fast one only at 50.
    EXPECT_EQ(log, (std::vector<std::string>{"fast@50", "slow@100", "fast@100"}));
}

TEST_F(FakeTimersTest, CallbacksSeeTheClockAtTheirDueMoment) {
    clock.setLocalNow({2009, 12, 31, 23, 59, 58});
    std::vector<int> seconds;
    auto timer = timers.createTimer();
    timer->setInterval(1000);
    timer->setCallback([&] { seconds.push_back(clock.localNow().second); });
    timer->start();
    timers.advance(milliseconds(3000));
    // Starting at 23:59:58, ticks at 1000, 2000 and 3000 ms see seconds 59, 0 and 1, crossing into
    // the next year.
    EXPECT_EQ(seconds, (std::vector<int>{59, 0, 1}));
    EXPECT_EQ(clock.localNow().year, 2010);
}

TEST_F(FakeTimersTest, CallbacksMayStopRestartCreateAndDestroyTimers) {
    std::unique_ptr<Timer> countdown = timers.createTimer();
    std::unique_ptr<Timer> created;
    int ticks = 0;
    countdown->setInterval(10);
    countdown->setCallback([&] {
        ++ticks;
        if (ticks == 2) {
            // Restart with a new interval from inside its own tick.
            countdown->setInterval(50);
            // Created at 20 with interval 5, this timer first fires at 25.
            created = makeTimer(5, "created");
            created->start();
        }
        // Destroying the firing timer is allowed because advance calls a copy of the callback and
        // rescans the schedule afterwards.
        if (ticks == 3) countdown.reset();
    });
    countdown->start();
    timers.advance(milliseconds(200));
    EXPECT_EQ(ticks, 3);  // at 10, 20, then 70 when it destroyed itself
    EXPECT_EQ(countdown, nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "created@25");
    EXPECT_EQ(log.size(), 36u);  // 25, 30, ..., 200

    created->stop();
    timers.advance(milliseconds(100));
    EXPECT_EQ(log.size(), 36u);
    // countdown removed its id when destroyed and created is stopped, so nothing remains active.
    EXPECT_EQ(timers.activeTimerCount(), 0u);
}

TEST_F(FakeTimersTest, StartingARunningTimerRestartsItsInterval) {
    auto timer = makeTimer(100, "t");
    timer->start();
    timers.advance(milliseconds(90));
    // The second start at 90 moves the due time from 100 to 190.
    timer->start();
    timers.advance(milliseconds(90));
    EXPECT_TRUE(log.empty());
    timers.advance(milliseconds(10));
    EXPECT_EQ(log, std::vector<std::string>{"t@190"});
}

TEST_F(FakeTimersTest, RunPendingRunsZeroDelayShotsAndWhatTheyPostButNothingLater) {
    timers.singleShot(0, [&] {
        log.push_back("first");
        timers.singleShot(0, [&] { log.push_back("posted"); });
        timers.singleShot(1, [&] { log.push_back("later"); });
    });
    EXPECT_TRUE(log.empty());
    timers.runPending();
    // "later" is due at 1, beyond advance(0)'s target, so it stays pending and msUntilNextDue
    // reports 1.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "posted"}));
    EXPECT_EQ(timers.msUntilNextDue(), 1);
    // Delays posted from inside callbacks are recorded too, in call order.
    EXPECT_EQ(timers.singleShotDelays(), (std::vector<int>{0, 0, 1}));
}

TEST_F(FakeTimersTest, TimersMayOutliveTheirFactoryAndEndlessReArmingIsReported) {
    std::unique_ptr<Timer> survivor;
    {
        FakeTimers local;
        survivor = local.createTimer();
        survivor->start();
    }
    // The factory is gone, but survivor's shared_ptr keeps the schedule alive, so these calls
    // still work.
    survivor->stop();
    EXPECT_FALSE(survivor->isActive());

    // Each run posts itself again with delay 0, so time never moves and the per-moment firing
    // limit throws logic_error.
    std::function<void()> again = [&] { timers.singleShot(0, again); };
    timers.singleShot(0, again);
    EXPECT_THROW(timers.runPending(), std::logic_error);
}

}  // namespace
}  // namespace paloma
