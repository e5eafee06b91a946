#pragma once

#include "kiosk/logs/kiosk_logs.h"
#include "kiosk/shell/shell_log.h"

namespace paloma {

// Writes the shell's log lines through the kiosk's log writers.
class KioskShellLog : public ShellLog {
public:
    explicit KioskShellLog(KioskLogs& logs) : logs_(logs) {}

    void event(const std::string& message) override;
    void debug(const std::string& message) override;
    void print(const std::string& message) override;

private:
    KioskLogs& logs_;
};

}  // namespace paloma
