/*
 * Starts a program with posix_spawn, with its standard output redirected into a pipe this object
 * reads, and tracks its exit. When spawning fails the constructor leaves `pid_` at -1. `readLine`
 * buffers pipe data in `pending_` and returns it one line at a time. `waitForExit` polls waitpid
 * and caches the code in `exitCode_`, and the destructor kills and reaps a child whose exit was
 * never seen. `run` combines these to collect the whole output of a short program.
 */
#include "tests/e2e/kiosk/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <thread>

extern char** environ;

namespace paloma {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) {
    int pipeEnds[2];
    // Both pipe ends are close-on-exec, so the child keeps only the dup2 copy on its stdout. If
    // pipe2 fails the object stays unstarted with no output descriptor.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        env.emplace_back(*entry);
    for (const std::string& extra : environment) {
        // The name keeps its '=', so "A=1" gives "A=", which removes inherited "A=..." entries but
        // leaves "AB=...".
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(extra);
    }
    // `args` and `envp` point into strings owned by `argv` and `env`, which outlive the spawn
    // call.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // `args[0]` is used as a path as given, because posix_spawn does not search PATH.
    if (::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    // A child already reaped by `waitForExit` is not signalled again.
    if (pid_ > 0 && !exitCode_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd poller{output_, POLLIN, 0};
        // A poll timeout or error loops back to recompute the time left, and the loop ends once
        // the deadline has passed.
        if (::poll(&poller, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(output_, buffer, sizeof buffer);
        // End of file or a read error returns nothing, and an unterminated last line stays in
        // `pending_`.
        if (got <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::signal(int number) {
    if (pid_ > 0 && !exitCode_) ::kill(pid_, number);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (exitCode_ || pid_ <= 0) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // A child ended by a signal reports 128 plus the signal number, for example 137 for
            // SIGKILL (9).
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitCode_;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        // Polls the child's state; the bound above is what the test relies on.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::optional<std::string> ChildProcess::run(const std::vector<std::string>& argv,
                                             std::chrono::milliseconds timeout) {
    ChildProcess child(argv, {});
    if (!child.started()) return std::nullopt;
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Reading comes first: the exit check runs only when a 50 ms poll finds nothing or the pipe is
    // at end of file, so output still in the pipe is read before the exit is seen.
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd poller{child.output_, POLLIN, 0};
        if (::poll(&poller, 1, 50) > 0) {
            char buffer[4096];
            const ssize_t got = ::read(child.output_, buffer, sizeof buffer);
            if (got > 0) {
                output.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
        }
        if (const auto code = child.waitForExit(std::chrono::milliseconds(0))) {
            // A nonzero exit discards the collected output, as does reaching the deadline.
            if (*code != 0) return std::nullopt;
            return output;
        }
    }
    return std::nullopt;
}

}  // namespace paloma
