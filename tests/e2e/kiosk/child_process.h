#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace paloma {

// A program started by a test, without a shell, with extra environment
// variables and its standard output on a pipe. Killed when destroyed.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // One line of standard output, waiting at most `timeout`.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    void signal(int number);
    // The exit code once the program ended within `timeout`; nothing otherwise.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    // Runs a program to its end (bounded) and returns its standard output.
    static std::optional<std::string> run(const std::vector<std::string>& argv,
                                          std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    std::optional<int> exitCode_;
};

}  // namespace paloma
