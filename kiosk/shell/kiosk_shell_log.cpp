#include "kiosk/shell/kiosk_shell_log.h"

namespace paloma {

// A log line that cannot be written never stops the shell.
void KioskShellLog::event(const std::string& message) {
    logs_.WriteBootLog(message);
}

void KioskShellLog::debug(const std::string& message) {
    logs_.WriteDebugLog(message);
}

void KioskShellLog::print(const std::string& message) {
    logs_.WritePrintLog(message);
}

}  // namespace paloma
