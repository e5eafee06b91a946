#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace paloma {

// The system screen-saver and power settings the kiosk takes over while it runs
// and gives back at shutdown.
struct SystemSaverState {
    bool active = false;
    std::int32_t timeoutSeconds = 0;
    std::string program;
    bool secure = false;
    bool powerOffActive = false;
    std::int32_t powerOffTimeout = 0;
    bool lowPowerActive = false;
    std::int32_t lowPowerTimeout = 0;
};

class ScreenSaverControl {
public:
    virtual ~ScreenSaverControl() = default;
    virtual std::optional<SystemSaverState> current() = 0;
    virtual bool apply(const SystemSaverState& state) = 0;
    // Milliseconds since the last user input.
    virtual std::int64_t idleMilliseconds() = 0;
};

}  // namespace paloma
