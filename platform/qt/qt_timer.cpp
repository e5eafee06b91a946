#include "platform/qt/qt_timer.h"

namespace paloma {

QtTimer::QtTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Copied so that a callback may replace itself or stop the timer.
        auto tick = onTick_;
        if (tick) tick();
    });
}

void QtTimer::setInterval(int ms) {
    timer_.setInterval(ms);
}

int QtTimer::interval() const {
    return timer_.interval();
}

void QtTimer::start() {
    timer_.start();
}

void QtTimer::stop() {
    timer_.stop();
}

bool QtTimer::isActive() const {
    return timer_.isActive();
}

void QtTimer::setCallback(std::function<void()> onTick) {
    onTick_ = std::move(onTick);
}

}  // namespace paloma
