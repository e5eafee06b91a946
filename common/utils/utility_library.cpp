#include "common/utils/utility_library.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "common/utils/command_line.h"
#include "common/utils/secret_cipher.h"

extern char** environ;

namespace paloma {

// The programs this object started and that have not ended yet. Shared with the
// background threads that wait for each child, so it outlives the object if needed.
struct UtilityLibrary::Children {
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::unordered_set<pid_t> running;
};

UtilityLibrary::UtilityLibrary() : children_(std::make_shared<Children>()) {}

UtilityLibrary::~UtilityLibrary() = default;

std::uint32_t UtilityLibrary::StartApp(std::string_view commandLine) {
    std::optional<std::vector<std::string>> words = SplitCommandLine(commandLine);
    if (!words || words->empty() || words->front().empty()) return 0;

    std::vector<char*> argv;
    for (std::string& word : *words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child starts with no blocked signals, default signal handling, and its own
    // process group, so that KillApp also reaches the programs it starts in turn.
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
    if (failed != 0 || pid <= 0) return 0;

    {
        std::lock_guard lock(children_->mutex);
        children_->running.insert(pid);
    }
    std::thread([children = children_, pid] { WatchChild(children, pid); }).detach();
    return static_cast<std::uint32_t>(pid);
}

void UtilityLibrary::KillApp(std::uint32_t id) {
    if (id == 0 || id > static_cast<std::uint32_t>(INT32_MAX)) return;
    const auto pid = static_cast<pid_t>(id);
    std::unique_lock lock(children_->mutex);
    auto hasEnded = [&] { return !children_->running.contains(pid); };
    if (hasEnded()) return;

    ::kill(-pid, SIGTERM);
    if (children_->ended.wait_for(lock, std::chrono::milliseconds(kKillGraceMilliseconds),
                                  hasEnded)) {
        return;
    }
    ::kill(-pid, SIGKILL);
    // SIGKILL cannot be refused; the bound only guards against a child stuck in the kernel.
    children_->ended.wait_for(lock, std::chrono::milliseconds(kKillGraceMilliseconds), hasEnded);
}

// Waits for the child to end and reaps it. The child is first only observed
// (WNOWAIT): while it is an unreaped zombie its id cannot be reused, so KillApp, which
// checks the table under the same lock, never signals a stranger.
void UtilityLibrary::WatchChild(const std::shared_ptr<Children>& children, int pid) {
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

bool UtilityLibrary::IsRunning(std::uint32_t id) const {
    std::lock_guard lock(children_->mutex);
    return children_->running.contains(static_cast<pid_t>(id));
}

std::optional<std::string> UtilityLibrary::Encrypt(std::string_view plain,
                                                   std::string_view keyString) const {
    return SecretCipher::Encrypt(plain, keyString);
}

std::optional<std::string> UtilityLibrary::DeCrypt(std::string_view cipher,
                                                   std::string_view keyString) const {
    return SecretCipher::Decrypt(cipher, keyString);
}

}  // namespace paloma
