#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/settings/platform_settings.h"
#include "tools/paloma-reg/reg_command.h"

// Entry point of paloma-reg. It passes the arguments after the program name to RegCommand::Run,
// along with PALOMA_REGISTRY when it is set and not empty, and the registry path derived from the
// program folder. It returns the resulting RegExit as the process exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    paloma::RegCommand::Defaults defaults;
    const char* environment = std::getenv("PALOMA_REGISTRY");
    if (environment && *environment) defaults.environmentRegistry = environment;
    defaults.installedRegistry = paloma::RegistryPath(paloma::ProgramFolder());
    const paloma::RegExit result = paloma::RegCommand::Run(args, defaults, std::cout, std::cerr);
    std::cout.flush();
    return static_cast<int>(result);
}
