#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/ports/file_system.h"

namespace paloma {

// The pictures an operator's Icons folder replaces.
struct IconReplacements {
    // Picture number -> file that replaces the built-in picture.
    std::map<int, std::string> pictures;
    // The logo picture; without it the logo stays hidden.
    std::optional<std::string> logo;
};

// Finds the optional picture files in the Icons folder of the program folder.
class ToolbarIcons {
public:
    static constexpr const char* kFolderName = "Icons";
    static constexpr const char* kLogoFileName = "logo.bmp";

    // The fourteen picture files and their picture numbers.
    static const std::map<int, std::string>& fileNames();

    // Missing files keep their built-in pictures; a missing folder keeps all.
    static IconReplacements resolve(const FileSystem& files, const std::string& programFolder);
};

}  // namespace paloma
