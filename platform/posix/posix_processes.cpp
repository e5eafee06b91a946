#include "platform/posix/posix_processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

namespace paloma {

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
    : children_(killGrace), killGrace_(killGrace) {}

PosixProcesses::~PosixProcesses() = default;

std::optional<std::int32_t> PosixProcesses::start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  WindowShow /*show*/) {
    if (program.empty()) return std::nullopt;
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return children_.Spawn(std::move(words));
}

bool PosixProcesses::isRunning(std::int32_t pid) const {
    if (pid <= 0) return false;
    return children_.IsRunning(pid) || processExists(pid);
}

bool PosixProcesses::kill(std::int32_t pid) {
    if (pid <= 0 || pid == ::getpid()) return false;
    // A child that ends in between is found ended by Kill, still under its
    // table's lock, so a reused id is never signalled.
    if (children_.IsRunning(pid)) return children_.Kill(pid) || !children_.IsRunning(pid);
    return killOther(pid);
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
