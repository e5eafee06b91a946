#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace paloma {

// The installed viewer run as an operator runs it: a separate process,
// started without a shell, its output captured in files of a scratch folder.
class LogmontProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    // `env` replaces the whole environment when given.
    static Result run(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                      const std::vector<std::string>* env = nullptr);

    static std::string readFile(const std::filesystem::path& path);
};

}  // namespace paloma
