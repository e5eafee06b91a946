#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace paloma {

// Programs started by this object, never through a shell. Each child runs in
// its own process group, so ending it also ends what it started in turn. A
// background thread per child waits for it and reaps it, so no zombie stays
// behind whatever the process does with SIGCHLD.
class ChildProcesses {
public:
    explicit ChildProcesses(std::chrono::milliseconds killGrace);
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // Starts words[0] with the other words as its arguments, unchanged; the
    // program is searched on PATH when its name holds no '/'. The process id,
    // or nothing when it could not be started.
    std::optional<std::int32_t> Spawn(std::vector<std::string> words);
    // True while a child of this object with that id has not ended.
    bool IsRunning(std::int32_t pid) const;
    // Ends a child of this object: SIGTERM to its group, SIGKILL after the
    // grace time. True once it has ended; false for ids this object did not
    // start or that already ended and were reaped (never signalled, so a reused
    // id is never hit).
    bool Kill(std::int32_t pid);

private:
    struct State;
    static void Watch(const std::shared_ptr<State>& state, std::int32_t pid);

    std::shared_ptr<State> state_;
    std::chrono::milliseconds killGrace_;
};

}  // namespace paloma
