/*
 * Builds and appends log lines for KioskLogs. Each writer takes one clock reading, formats it with
 * TimeStamp, and passes the line to FileSystem::appendToFile in a single call, whose result is
 * returned unchanged. Boot and debug lines go straight into the log folder. Web, print, cash and
 * kill lines go to the "Logs" sub-folder in a file named by stem and date, so each day starts a
 * new file. The folder is read at each call, so setLogFolder redirects later lines.
 */
#include "kiosk/logs/kiosk_logs.h"

#include <cstdio>
#include <filesystem>

namespace paloma {

namespace {

std::string joinPath(const std::string& folder, std::string_view name) {
    // std::filesystem joins with the right separator, so "/logs" and "boot.log" give
    // "/logs/boot.log".
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

KioskLogs::KioskLogs(FileSystem& files, const Clock& clock, std::string logFolder)
    : files_(files), clock_(clock), logFolder_(std::move(logFolder)) {}

std::string KioskLogs::TimeStamp(const LocalDateTime& t) {
    // The fields are zero-padded to fixed widths; snprintf truncates rather than overruns if a
    // field ever had more digits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

std::string KioskLogs::DateStamp(const LocalDateTime& t) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buffer;
}

// The whole line, with its stamp and CR LF, is built first and handed over in one append call.
bool KioskLogs::append(const std::string& path, std::string_view message,
                       const LocalDateTime& now) {
    std::string line = TimeStamp(now);
    line += '\t';
    line += message;
    line += "\r\n";
    return files_.appendToFile(path, line);
}

// The day's file is chosen by the same clock reading that stamps the line, so a
// line stamped 23:59:59 never lands in the next day's file.
bool KioskLogs::appendDayFile(std::string_view stem, std::string_view message) {
    const LocalDateTime now = clock_.localNow();
    const std::string name = std::string(stem) + DateStamp(now) + ".log";
    // For example, the stem "web" under the folder "/logs" becomes "/logs/Logs/web" followed by
    // the date and ".log".
    return append(joinPath(joinPath(logFolder_, "Logs"), name), message, now);
}

// Boot and debug logs are single files with no date in their names.
bool KioskLogs::WriteBootLog(std::string_view message) {
    return append(joinPath(logFolder_, "boot.log"), message, clock_.localNow());
}

bool KioskLogs::WriteDebugLog(std::string_view message) {
    return append(joinPath(logFolder_, "debug.txt"), message, clock_.localNow());
}

bool KioskLogs::WriteWebLog(std::string_view message) {
    return appendDayFile("web", message);
}
bool KioskLogs::WritePrintLog(std::string_view message) {
    return appendDayFile("print", message);
}
bool KioskLogs::WriteCashLog(std::string_view message) {
    return appendDayFile("cash", message);
}
bool KioskLogs::WriteKillLog(std::string_view message) {
    return appendDayFile("kill", message);
}

}  // namespace paloma
