#include "common/utils/child_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

extern char** environ;

namespace paloma {

// The children that have not ended yet. Shared with the threads that wait for
// them, so it outlives the object if it must.
struct ChildProcesses::State {
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::unordered_set<std::int32_t> running;
};

ChildProcesses::ChildProcesses(std::chrono::milliseconds killGrace)
    : state_(std::make_shared<State>()), killGrace_(killGrace) {}

ChildProcesses::~ChildProcesses() = default;

std::optional<std::int32_t> ChildProcesses::Spawn(std::vector<std::string> words) {
    if (words.empty() || words.front().empty()) return std::nullopt;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child starts with no blocked signals, default handling of the signals
    // its parent may catch or ignore, and a process group of its own.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGUSR1, SIGUSR2}) {
        sigaddset(&signals, signal);
    }
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0 || pid <= 0) return std::nullopt;

    {
        std::lock_guard lock(state_->mutex);
        state_->running.insert(pid);
    }
    std::thread([state = state_, pid] { Watch(state, pid); }).detach();
    return pid;
}

// The child is first only observed (WNOWAIT): while it is an unreaped zombie
// its id cannot be given to another process, and Kill signals children only
// while they are in the table, under the same lock.
void ChildProcesses::Watch(const std::shared_ptr<State>& state, std::int32_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    {
        std::lock_guard lock(state->mutex);
        state->running.erase(pid);
    }
    state->ended.notify_all();
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool ChildProcesses::IsRunning(std::int32_t pid) const {
    std::lock_guard lock(state_->mutex);
    return state_->running.contains(pid);
}

bool ChildProcesses::Kill(std::int32_t pid) {
    if (pid <= 0) return false;
    std::unique_lock lock(state_->mutex);
    auto hasEnded = [&] { return !state_->running.contains(pid); };
    if (hasEnded()) return false;
    ::kill(-pid, SIGTERM);
    if (state_->ended.wait_for(lock, killGrace_, hasEnded)) return true;
    ::kill(-pid, SIGKILL);
    // SIGKILL cannot be refused; the bound only guards against a child stuck
    // in the kernel.
    return state_->ended.wait_for(lock, killGrace_, hasEnded);
}

}  // namespace paloma
