/*
 * Restart and power-off each start the configured service-manager program, hidden, with one verb
 * argument, and report only whether it could be started.
 */
#include "platform/posix/posix_power.h"

#include <utility>

namespace paloma {

PosixPower::PosixPower(Processes& processes, std::string systemctl)
    : processes_(processes), systemctl_(std::move(systemctl)) {}

bool PosixPower::restart() {
    return run("reboot");
}

bool PosixPower::powerOff() {
    return run("poweroff");
}

bool PosixPower::run(const std::string& verb) {
    return processes_.start(systemctl_, {verb}, WindowShow::Hidden).has_value();
}

}  // namespace paloma
