#pragma once

#include <cstdint>

namespace paloma {

// A local calendar time, the form every log line and file name is built from.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Wall-clock and monotonic time. The fake clock lets tests cross midnight or
// run a 30-tick countdown without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime localNow() const = 0;
    // Milliseconds on a clock that never jumps; only differences are meaningful.
    virtual std::int64_t monotonicMs() const = 0;
};

}  // namespace paloma
