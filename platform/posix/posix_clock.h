#pragma once

#include "platform/ports/clock.h"

namespace paloma {

// The system's local time (with its time zone rules) and its steady clock.
class PosixClock : public Clock {
public:
    LocalDateTime localNow() const override;
    std::int64_t monotonicMs() const override;
};

}  // namespace paloma
