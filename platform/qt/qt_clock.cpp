/*
 * Supplies the clock port with Qt: local calendar time read fresh on each call, and monotonic
 * milliseconds counted from construction.
 */
#include "platform/qt/qt_clock.h"

#include <QDateTime>

namespace paloma {

QtClock::QtClock() {
    // Starting the timer here makes monotonicMs count from 0 at construction.
    elapsed_.start();
}

LocalDateTime QtClock::localNow() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::int64_t QtClock::monotonicMs() const {
    return elapsed_.elapsed();
}

}  // namespace paloma
