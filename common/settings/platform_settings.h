#pragma once

#include <filesystem>
#include <string>

namespace paloma {

// The name of the boot pointer file in the program folder and of its section that
// holds the platform settings.
inline constexpr const char* kBootPointerFileName = "pmboot.ini";
inline constexpr const char* kPlatformSection = "Platform";

// Installation-specific values, read from the [Platform] section of pmboot.ini in the
// program folder. A missing file, section or key, an empty value, and a number that is
// not a valid port each give the default.
//
//   key             default                     meaning
//   keystring       5813946027318462            key string of stored secrets (credentials,
//                                               mail settings)
//   adminuser       admin                       administrator user name while none is stored
//   adminpassword   lumbrok                     administrator password while none is stored
//   registry        registry.db                 registry file; relative to the program folder
//   listenaddress   127.0.0.1                   address the plug-in listener binds
//   listenport      15100                       port of the plug-in listener (1-65535)
//   logoffmarker    /var/lib/paloma/logoff      marker file left for the supervisor at log-off
//   supporttool     /opt/helpory/helpory        the remote support tool
//   saverprogram    marquee                     screen saver program; "marquee" is the
//                                               kiosk's own marquee window
//   installpath     /opt/paloma/paloma          installed kiosk program (firewall rule)
//   debugport       0                           browser remote debugging port; 0 is off
//
// To add a setting: add the member with its default here, and one row to the key table
// in platform_settings.cpp.
struct PlatformSettings {
    std::string keyString = "5813946027318462";
    std::string adminUser = "admin";
    std::string adminPassword = "lumbrok";
    std::filesystem::path registryFile;  // empty: "registry.db" in the program folder
    std::string listenAddress = "127.0.0.1";
    int listenPort = 15100;
    std::filesystem::path logoffMarker = "/var/lib/paloma/logoff";
    std::filesystem::path supportTool = "/opt/helpory/helpory";
    std::string saverProgram = "marquee";
    std::filesystem::path installPath = "/opt/paloma/paloma";
    int debugPort = 0;

    // Reads pmboot.ini in `programFolder`. A relative "registry" value is taken
    // relative to the program folder; without one, "registry.db" there is used.
    static PlatformSettings Load(const std::filesystem::path& programFolder);
};

// The program folder: environment PALOMA_PROGRAM_DIR when set and not empty, else the
// folder of the running executable.
std::filesystem::path ProgramFolder();

// The registry file: environment PALOMA_REGISTRY when set and not empty, else the
// "registry" setting of pmboot.ini, else "registry.db" in the program folder.
std::filesystem::path RegistryPath(const std::filesystem::path& programFolder);

}  // namespace paloma
