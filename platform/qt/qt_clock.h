/*
 * Clock backed by Qt: local wall time, plus a monotonic millisecond count since construction.
 */
#pragma once

#include <QElapsedTimer>

#include "platform/ports/clock.h"

namespace paloma {

class QtClock : public Clock {
public:
    QtClock();
    LocalDateTime localNow() const override;
    std::int64_t monotonicMs() const override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace paloma
