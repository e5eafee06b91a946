#pragma once

#include <cstdint>
#include <string>

#include "common/registry/mod_registry.h"
#include "kiosk/logs/kiosk_logs.h"
#include "platform/ports/file_system.h"

namespace paloma {

struct BootFolders {
    std::string programFolder;
    std::string configFolder;
    std::string logFolder;
};

struct BootPointerResult {
    enum class Outcome { Resolved, FolderFailure };
    Outcome outcome = Outcome::Resolved;
    BootFolders folders;
    // The folder that could not be found or created (FolderFailure only).
    std::string failedFolder;
};

// Resolves the configuration and log folders from pmboot.ini in the program
// folder, creating what is missing, and writes the first event-log lines. The
// log writer's folder follows the resolution. The registry value "Path" gets
// the log folder. A folder failure writes nothing to the event log; the caller
// shows FolderFailureText() and ends the process.
BootPointerResult ReadBootPointer(FileSystem& files, KioskLogs& logs, ModRegistry& registry,
                                  const std::string& programFolder, std::int16_t appMode);

inline constexpr const char* kFolderFailureTitle = "Paloma 2 Launch Stopped";
std::string FolderFailureText(const std::string& folder);

}  // namespace paloma
