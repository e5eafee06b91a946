#include "platform/posix/posix_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>

extern char** environ;

namespace paloma {

// Children started by this object that have not ended yet. Shared with the
// threads that wait for them, so it outlives the object if it must.
struct PosixProcesses::Children {
    std::mutex mutex;
    std::condition_variable ended;
    std::unordered_set<std::int32_t> running;
};

namespace {

constexpr std::chrono::milliseconds kPollStep{10};

// True when /proc shows the process as a zombie: it has ended and only waits
// for its parent to collect it.
bool isZombie(std::int32_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The state follows the command name, which is in parentheses and may
    // itself contain spaces or parentheses.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool processExists(std::int32_t pid) {
    if (::kill(pid, 0) != 0 && errno != EPERM) return false;
    return !isZombie(pid);
}

}  // namespace

PosixProcesses::PosixProcesses(std::chrono::milliseconds killGrace)
    : children_(std::make_shared<Children>()), killGrace_(killGrace) {}

PosixProcesses::~PosixProcesses() = default;

std::optional<std::int32_t> PosixProcesses::start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  WindowShow /*show*/) {
    if (program.empty()) return std::nullopt;
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child starts with no blocked signals, default handling of the signals
    // the kiosk may catch or ignore, and a process group of its own.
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
    const bool searchPath = program.find('/') == std::string::npos;
    const int failed =
        searchPath ? posix_spawnp(&pid, argv.front(), nullptr, &attributes, argv.data(), environ)
                   : posix_spawn(&pid, argv.front(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0 || pid <= 0) return std::nullopt;

    {
        std::lock_guard lock(children_->mutex);
        children_->running.insert(pid);
    }
    std::thread([children = children_, pid] { watchChild(children, pid); }).detach();
    return pid;
}

// The child is first only observed (WNOWAIT): while it is an unreaped zombie
// its id cannot be given to another process, and kill() signals children only
// while they are in the table, under the same lock.
void PosixProcesses::watchChild(const std::shared_ptr<Children>& children, std::int32_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    {
        std::lock_guard lock(children->mutex);
        children->running.erase(pid);
    }
    children->ended.notify_all();
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

bool PosixProcesses::isRunning(std::int32_t pid) const {
    if (pid <= 0) return false;
    {
        std::lock_guard lock(children_->mutex);
        if (children_->running.contains(pid)) return true;
    }
    return processExists(pid);
}

bool PosixProcesses::kill(std::int32_t pid) {
    if (pid <= 0 || pid == ::getpid()) return false;
    bool isChild = false;
    {
        std::lock_guard lock(children_->mutex);
        isChild = children_->running.contains(pid);
    }
    // A child that ends in between is found ended by killChild, still under
    // the table's lock, so a reused id is never signalled.
    return isChild ? killChild(pid) : killOther(pid);
}

bool PosixProcesses::killChild(std::int32_t pid) {
    std::unique_lock lock(children_->mutex);
    auto hasEnded = [&] { return !children_->running.contains(pid); };
    if (hasEnded()) return true;
    ::kill(-pid, SIGTERM);
    if (children_->ended.wait_for(lock, killGrace_, hasEnded)) return true;
    ::kill(-pid, SIGKILL);
    // SIGKILL cannot be refused; the bound only guards against a child stuck
    // in the kernel.
    return children_->ended.wait_for(lock, killGrace_, hasEnded);
}

bool PosixProcesses::killOther(std::int32_t pid) {
    auto waitForEnd = [&] {
        for (auto waited = std::chrono::milliseconds(0); waited < killGrace_; waited += kPollStep) {
            if (!processExists(pid)) return true;
            std::this_thread::sleep_for(kPollStep);
        }
        return !processExists(pid);
    };
    if (::kill(pid, SIGTERM) != 0) return errno == ESRCH;
    if (waitForEnd()) return true;
    if (::kill(pid, SIGKILL) != 0) return errno == ESRCH;
    return waitForEnd();
}

std::int32_t PosixProcesses::ownProcessId() const {
    return static_cast<std::int32_t>(::getpid());
}

}  // namespace paloma
