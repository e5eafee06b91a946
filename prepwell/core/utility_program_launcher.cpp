/*
 * Checks that a program is a regular file and starts it through the utility library, passing the
 * quoted path as one command word; a zero start result means failure.
 */
#include "prepwell/core/utility_program_launcher.h"

#include <filesystem>
#include <system_error>

#include "common/utils/command_line.h"

namespace paloma {

bool UtilityProgramLauncher::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool UtilityProgramLauncher::start(const std::string& path) {
    return utilities_.StartApp(QuoteCommandWord(path)) != 0;
}

}  // namespace paloma
