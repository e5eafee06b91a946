/*
 * Creates repeating Qt timers and schedules one-off actions on the event loop.
 */
#include "platform/qt/qt_timers.h"

#include <QTimer>

#include "platform/qt/qt_timer.h"

namespace paloma {

std::unique_ptr<Timer> QtTimers::createTimer() {
    return std::make_unique<QtTimer>();
}

void QtTimers::singleShot(int ms, std::function<void()> action) {
    // A negative delay runs on the next loop pass, and context_ ties each pending action to this
    // object's lifetime.
    QTimer::singleShot(ms < 0 ? 0 : ms, &context_, std::move(action));
}

}  // namespace paloma
