#pragma once

#include <string>

namespace paloma {

// The log lines the shell writes: the event log ("!!" recoveries), the debug
// log and the print log. Bound to the kiosk's log writers by KioskShellLog.
class ShellLog {
public:
    virtual ~ShellLog() = default;
    virtual void event(const std::string& message) = 0;
    virtual void debug(const std::string& message) = 0;
    virtual void print(const std::string& message) = 0;
};

}  // namespace paloma
