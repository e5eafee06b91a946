#pragma once

#include <QTimer>
#include <functional>

#include "platform/ports/timers.h"

namespace paloma {

// A repeating timer on the Qt event loop.
class QtTimer : public Timer {
public:
    QtTimer();

    void setInterval(int ms) override;
    int interval() const override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    void setCallback(std::function<void()> onTick) override;

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace paloma
