#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace paloma {

// Exit codes of paloma-reg that scripts rely on.
enum class RegExit : int {
    Done = 0,
    NoSuchValue = 1,
    Error = 2,  // usage error or registry file error
};

// The operator's command line over the registry file:
//   paloma-reg [--registry FILE] get ROOT KEY NAME
//   paloma-reg [--registry FILE] set ROOT KEY NAME KIND VALUE
//   paloma-reg [--registry FILE] delete ROOT KEY NAME
//   paloma-reg [--registry FILE] list ROOT KEY
//   paloma-reg --help
class RegCommand {
public:
    // Where the registry file comes from when --registry is not given: the environment
    // PALOMA_REGISTRY, else the installation's registry (pmboot.ini, then the default).
    struct Defaults {
        std::optional<std::string> environmentRegistry;
        std::filesystem::path installedRegistry;
    };

    // Runs one command; `args` excludes the program name. Results go to `out`,
    // messages to `err`.
    static RegExit Run(const std::vector<std::string>& args, const Defaults& defaults,
                       std::ostream& out, std::ostream& err);

    static const char* Usage();
};

}  // namespace paloma
