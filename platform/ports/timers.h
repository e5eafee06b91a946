#pragma once

#include <functional>
#include <memory>

namespace paloma {

// A repeating timer on the user-interface thread, like the form timers the
// kiosk runs (guard, idle, credit, log-off, feed time-out).
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Starting a running timer restarts its interval.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setCallback(std::function<void()> onTick) = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Runs `action` once after `ms` on the user-interface thread; 0 means
    // "as soon as the current event has been handled".
    virtual void singleShot(int ms, std::function<void()> action) = 0;
};

}  // namespace paloma
