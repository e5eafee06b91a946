#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paloma {

enum class WindowShow { Normal, Minimised, Hidden };

// Starting and ending other programs, never through a shell.
class Processes {
public:
    virtual ~Processes() = default;
    // Starts `program` with `arguments` without waiting; the process id, or
    // nothing when it could not be started.
    virtual std::optional<std::int32_t> start(const std::string& program,
                                              const std::vector<std::string>& arguments,
                                              WindowShow show) = 0;
    virtual bool isRunning(std::int32_t pid) const = 0;
    // Asks the process to end, then ends it by force after a short bound.
    virtual bool kill(std::int32_t pid) = 0;
    virtual std::int32_t ownProcessId() const = 0;
};

}  // namespace paloma
