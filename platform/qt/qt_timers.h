#pragma once

#include <QObject>

#include "platform/ports/timers.h"

namespace paloma {

// Timers and deferred actions on the Qt event loop. Deferred actions that have
// not run yet are dropped when this object is destroyed.
class QtTimers : public Timers {
public:
    std::unique_ptr<Timer> createTimer() override;
    void singleShot(int ms, std::function<void()> action) override;

private:
    QObject context_;
};

}  // namespace paloma
