/*
 * Decides where configuration and logs live from pmboot.ini in the program folder, creating the
 * file on first run and missing folders otherwise. BootIni rereads the whole file on every read
 * and rewrites it through writeFileAtomic on every write. The log writer is set to the program
 * folder first and moved to the configured log folder before any line is written. A folder failure
 * returns at once, before the usetrans default, the registry value and the Logs folder are
 * touched.
 */
#include "kiosk/startup/boot_pointer.h"

#include <optional>

#include "common/registry/ini_file.h"
#include "kiosk/config/registry_names.h"
#include "kiosk/startup/folder_creation.h"

namespace paloma {

namespace {

constexpr const char* kAppPath = "app-path";
constexpr const char* kBootSection = "bootXML";

// pmboot.ini read and written through the file port, with the INI rules of
// the registry module.
class BootIni {
public:
    BootIni(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}

    // A missing file or key gives defaultValue.
    std::string read(const char* section, const char* key, const char* defaultValue) const {
        const std::optional<std::string> text = files_.readFile(path_);
        if (!text) return defaultValue;
        return IniFile::Parse(*text).Get(section, key).value_or(defaultValue);
    }

    bool write(const char* section, const char* key, const std::string& value) {
        // Returns false if Set refuses the value or the write fails.
        IniFile ini = IniFile::Parse(files_.readFile(path_).value_or(""));
        if (!ini.Set(section, key, value)) return false;
        return files_.writeFileAtomic(path_, ini.ToString());
    }

private:
    FileSystem& files_;
    std::string path_;
};

// Folders named relative to nothing in particular are taken relative to the
// program folder, the only folder a service start can rely on.
std::string absoluteFrom(const std::string& programFolder, const std::string& path) {
    // Empty, absolute and app-path values pass unchanged; "cfg" becomes programFolder + "/cfg".
    if (path.empty() || path.front() == '/' || path == kAppPath) return path;
    return programFolder + "/" + path;
}

}  // namespace

std::string FolderFailureText(const std::string& folder) {
    return "Unable to start Paloma 2\n\npmboot.ini is incorrect, cannot find or create directory " +
           folder;
}

BootPointerResult ReadBootPointer(FileSystem& files, KioskLogs& logs, ModRegistry& registry,
                                  const std::string& programFolder, std::int16_t appMode) {
    BootPointerResult result;
    BootFolders& folders = result.folders;
    folders.programFolder = programFolder;
    folders.logFolder = programFolder;
    logs.setLogFolder(folders.logFolder);
    // Returns a copy of result with the failure set; folders resolved so far stay in it.
    const auto fail = [&](const std::string& folder) {
        result.outcome = BootPointerResult::Outcome::FolderFailure;
        result.failedFolder = folder;
        return result;
    };
    const std::string started = ">>Started in mode " + std::to_string(appMode);

    const std::string iniPath = programFolder + "/pmboot.ini";
    BootIni ini(files, iniPath);
    if (!files.exists(iniPath)) {
        // First run: no "Started" line on this start.
        files.writeFileAtomic(iniPath, "[bootXML]\r\n");
        folders.configFolder = programFolder;
        ini.write(kBootSection, "path", kAppPath);
        logs.WriteBootLog("!! created config XML path entry");
    } else {
        const std::string logPath =
            absoluteFrom(programFolder, ini.read(kBootSection, "logpath", ""));
        // An empty or app-path logpath keeps the program folder.
        if (!logPath.empty() && logPath != kAppPath) folders.logFolder = logPath;
        logs.setLogFolder(folders.logFolder);

        const std::string configPath =
            absoluteFrom(programFolder, ini.read(kBootSection, "path", ""));
        if (configPath == kAppPath) {
            folders.configFolder = programFolder;
        } else {
            folders.configFolder = configPath;
            // An empty path is passed on as well and ends as a failure with an empty folder name,
            // as the tests expect.
            if (!CreateFolderPath(files, configPath, programFolder)) return fail(configPath);
        }

        if (files.isDirectory(folders.logFolder)) {
            logs.WriteBootLog(started);
        } else {
            // Creating the Logs subfolder also creates the log folder; Started is written only
            // after that, followed by the recovery line.
            if (!CreateFolderPath(files, folders.logFolder + "/Logs", programFolder)) {
                return fail(folders.logFolder);
            }
            logs.WriteBootLog(started);
            logs.WriteBootLog("!! created logs directory");
        }
        // Read again, so app-path comes back as the literal and is turned into the program folder
        // below.
        folders.configFolder = absoluteFrom(programFolder, ini.read(kBootSection, "path", ""));
        logs.WriteBootLog("OK: Initialised");
    }

    // A missing usetrans (default 2) or an explicit 2 is stored as 1; any other value stays.
    if (ini.read("GUI", "usetrans", "2") == "2") ini.write("GUI", "usetrans", "1");
    if (folders.configFolder == kAppPath) folders.configFolder = programFolder;
    logs.WriteBootLog("Loading config XML from " + folders.configFolder);
    // Done after the log line, so the log shows the path as written; a lone "/" is kept.
    if (folders.configFolder.size() > 1 && folders.configFolder.back() == '/') {
        folders.configFolder.pop_back();
    }
    registry.WriteAppValue(kRegistryCompany, kRegistryApplication, "Path", folders.logFolder);
    // The day files live in "Logs"; without it every activity line would be
    // lost, so a missing one is made beside an existing log folder.
    const std::string dayFolder = folders.logFolder + "/Logs";
    if (files.isDirectory(folders.logFolder) && !files.isDirectory(dayFolder)) {
        files.createDirectory(dayFolder);
    }
    return result;
}

}  // namespace paloma
