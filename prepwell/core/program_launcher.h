#pragma once

#include <string>

namespace paloma {

// Starts another program of the suite, without a shell and without waiting.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool start(const std::string& path) = 0;
};

}  // namespace paloma
