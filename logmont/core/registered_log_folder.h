#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace paloma {

// The log folder the kiosk registers at every start: text value "Path" of
// HKLM "Software\Vantor\Paloma".
class RegisteredLogFolder {
public:
    static constexpr std::string_view kUnregistered = "nopath";

    // Only reads: a registry file that does not exist is not created, and
    // gives "nopath" like a missing value.
    static std::string read(const std::filesystem::path& registryFile);
};

}  // namespace paloma
