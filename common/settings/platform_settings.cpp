/*
 * Reads installation settings from the [Platform] section of the boot pointer file, and works out
 * the program folder and the registry path. Load starts from the struct's defaults and passes each
 * present, non-empty value through its row in kPlatformKeys. It then makes the registry path
 * absolute against the program folder. RegistryPath consults the environment first and only then
 * calls Load.
 */
#include "common/settings/platform_settings.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/registry/ini_file.h"

namespace paloma {
namespace {

constexpr const char* kDefaultRegistryFileName = "registry.db";

// from_chars must consume the whole text, so "80x", " 80" and an empty text fail. A number outside
// lowest..65535 fails too, e.g. 70000, or 0 for listenport.
std::optional<int> ParsePort(std::string_view text, int lowest) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (port < lowest || port > 65535) return std::nullopt;
    return port;
}

// One row per key of the [Platform] section: its name and how a present, non-empty
// value is stored. A value that does not fit leaves the default.
struct PlatformKey {
    const char* name;
    // A plain function pointer, which the captureless lambdas in the table convert to, so the
    // table can be constexpr.
    void (*apply)(PlatformSettings& settings, const std::string& value);
};

constexpr PlatformKey kPlatformKeys[] = {
    {"keystring", [](PlatformSettings& s, const std::string& v) { s.keyString = v; }},
    {"adminuser", [](PlatformSettings& s, const std::string& v) { s.adminUser = v; }},
    {"adminpassword", [](PlatformSettings& s, const std::string& v) { s.adminPassword = v; }},
    {"registry", [](PlatformSettings& s, const std::string& v) { s.registryFile = v; }},
    {"listenaddress", [](PlatformSettings& s, const std::string& v) { s.listenAddress = v; }},
    {"listenport",
     [](PlatformSettings& s, const std::string& v) {
         // An unusable port keeps the value already there, which is the default because each row
         // is applied once per Load.
         s.listenPort = ParsePort(v, 1).value_or(s.listenPort);
     }},
    {"logoffmarker", [](PlatformSettings& s, const std::string& v) { s.logoffMarker = v; }},
    {"supporttool", [](PlatformSettings& s, const std::string& v) { s.supportTool = v; }},
    {"saverprogram", [](PlatformSettings& s, const std::string& v) { s.saverProgram = v; }},
    {"installpath", [](PlatformSettings& s, const std::string& v) { s.installPath = v; }},
    {"debugport",
     [](PlatformSettings& s, const std::string& v) {
         s.debugPort = ParsePort(v, 0).value_or(s.debugPort);
     }},
};

std::optional<std::string> NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

PlatformSettings PlatformSettings::Load(const std::filesystem::path& programFolder) {
    PlatformSettings settings;
    if (std::optional<IniFile> file = IniFile::Load(programFolder / kBootPointerFileName)) {
        for (const PlatformKey& key : kPlatformKeys) {
            std::optional<std::string> value = file->Get(kPlatformSection, key.name);
            // An empty value counts as not set.
            if (value && !value->empty()) key.apply(settings, *value);
        }
    }
    if (settings.registryFile.empty()) settings.registryFile = kDefaultRegistryFileName;
    // For example, "data/reg.db" becomes programFolder/data/reg.db; an absolute value is kept as
    // written.
    if (settings.registryFile.is_relative()) {
        settings.registryFile = programFolder / settings.registryFile;
    }
    return settings;
}

std::filesystem::path ProgramFolder() {
    if (std::optional<std::string> folder = NonEmptyEnvironment("PALOMA_PROGRAM_DIR")) {
        return *folder;
    }
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Falls back to the working directory when the link cannot be read; this overload of
    // current_path returns an empty path if that also fails.
    if (error || executable.empty()) return std::filesystem::current_path(error);
    return executable.parent_path();
}

std::filesystem::path RegistryPath(const std::filesystem::path& programFolder) {
    // The environment value is returned as written, so a relative one is not joined to the program
    // folder.
    if (std::optional<std::string> file = NonEmptyEnvironment("PALOMA_REGISTRY")) return *file;
    return PlatformSettings::Load(programFolder).registryFile;
}

}  // namespace paloma
