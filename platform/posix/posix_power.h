#pragma once

#include <string>

#include "platform/ports/power.h"
#include "platform/ports/processes.h"

namespace paloma {

// Restart and power-off through the service manager: `systemctl reboot` and
// `systemctl poweroff`, started as a process without a shell. True when the
// command could be started; whether the system then honours it is its own
// decision (an unprivileged user may be refused by its policy).
class PosixPower : public Power {
public:
    static constexpr const char* kSystemctl = "/usr/bin/systemctl";

    // `systemctl`: the program to start; tests point it elsewhere.
    explicit PosixPower(Processes& processes, std::string systemctl = kSystemctl);

    bool restart() override;
    bool powerOff() override;

private:
    bool run(const std::string& verb);

    Processes& processes_;
    std::string systemctl_;
};

}  // namespace paloma
