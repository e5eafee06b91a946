#pragma once

#include <string>
#include <string_view>

#include "platform/ports/clock.h"
#include "platform/ports/file_system.h"

namespace paloma {

// The event log and the five activity logs. Every line is the local time
// "yyyy-mm-dd hh:nn:ss", a tab, the message and CR LF. Each call opens the file
// for appending, writes one line and closes it, so readers may open the logs at
// any time. A write that fails is reported by the result and never stops the
// caller; the writers create no folders.
class KioskLogs {
public:
    KioskLogs(FileSystem& files, const Clock& clock, std::string logFolder);

    // The folder of boot.log and debug.txt; activity logs go to its "Logs"
    // sub-folder. Before the boot pointer is read this is the program folder.
    void setLogFolder(std::string logFolder) { logFolder_ = std::move(logFolder); }
    const std::string& logFolder() const { return logFolder_; }

    bool WriteBootLog(std::string_view message);
    bool WriteWebLog(std::string_view message);
    bool WritePrintLog(std::string_view message);
    bool WriteCashLog(std::string_view message);
    bool WriteKillLog(std::string_view message);
    bool WriteDebugLog(std::string_view message);

    // "yyyy-mm-dd hh:nn:ss" and "yyyy-mm-dd".
    static std::string TimeStamp(const LocalDateTime& time);
    static std::string DateStamp(const LocalDateTime& time);

private:
    bool append(const std::string& path, std::string_view message, const LocalDateTime& now);
    bool appendDayFile(std::string_view stem, std::string_view message);

    FileSystem& files_;
    const Clock& clock_;
    std::string logFolder_;
};

}  // namespace paloma
