#pragma once

#include "platform/ports/processes.h"

namespace paloma {

// Starts programs detached, without a shell; ends them with SIGTERM, then
// SIGKILL after a short bound.
class QtProcesses : public Processes {
public:
    std::optional<std::int32_t> start(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      WindowShow show) override;
    bool isRunning(std::int32_t pid) const override;
    bool kill(std::int32_t pid) override;
    std::int32_t ownProcessId() const override;
};

}  // namespace paloma
