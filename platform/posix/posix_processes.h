#pragma once

#include <chrono>
#include <memory>

#include "common/utils/child_processes.h"
#include "platform/ports/processes.h"

namespace paloma {

// Starts programs with posix_spawn, never through a shell: the program is the
// file itself (searched on PATH when its name holds no '/') and every argument
// reaches it unchanged. Each child runs in its own process group, so ending it
// also ends what it started. A background thread per child waits for it and
// reaps it, whatever the process does with SIGCHLD, so no zombie stays behind.
// The window show mode has no meaning here and is ignored.
class PosixProcesses : public Processes {
public:
    static constexpr std::chrono::milliseconds kDefaultKillGrace{2000};

    // `killGrace`: how long kill() waits after SIGTERM before SIGKILL.
    explicit PosixProcesses(std::chrono::milliseconds killGrace = kDefaultKillGrace);
    ~PosixProcesses() override;
    PosixProcesses(const PosixProcesses&) = delete;
    PosixProcesses& operator=(const PosixProcesses&) = delete;

    std::optional<std::int32_t> start(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      WindowShow show) override;
    // Any process: for others than our children, a zombie counts as ended.
    bool isRunning(std::int32_t pid) const override;
    // SIGTERM, then SIGKILL after the grace time; true once the process has
    // ended (or was not running). Ids below 1 and this process's own id are
    // refused, since kill(2) would reach whole groups or the kiosk itself.
    bool kill(std::int32_t pid) override;
    std::int32_t ownProcessId() const override;

private:
    bool killOther(std::int32_t pid);

    ChildProcesses children_;
    std::chrono::milliseconds killGrace_;
};

}  // namespace paloma
