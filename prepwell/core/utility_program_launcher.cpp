#include "prepwell/core/utility_program_launcher.h"

#include <filesystem>
#include <system_error>

#include "prepwell/core/command_text.h"

namespace paloma {

bool UtilityProgramLauncher::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool UtilityProgramLauncher::start(const std::string& path) {
    return utilities_.StartApp(CommandText::join({path})) != 0;
}

}  // namespace paloma
