#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ports/processes.h"

namespace paloma {

struct ProcessStart {
    std::string program;
    std::vector<std::string> arguments;
    WindowShow show = WindowShow::Normal;
};

// Records every start and kill. Started processes get ids 1000, 1001, ...
// unless the test scripts the answers; they run until killed or ended by the
// test.
class FakeProcesses : public Processes {
public:
    std::optional<std::int32_t> start(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      WindowShow show) override {
        starts_.push_back({program, arguments, show});
        std::optional<std::int32_t> pid;
        if (!scriptedStarts_.empty()) {
            pid = scriptedStarts_.front();
            scriptedStarts_.pop_front();
        } else if (!failingPrograms_.contains(program)) {
            pid = nextPid_++;
        }
        if (pid) running_.insert(*pid);
        return pid;
    }
    bool isRunning(std::int32_t pid) const override { return running_.contains(pid); }
    // Ends the process unless the test made it unkillable.
    bool kill(std::int32_t pid) override {
        kills_.push_back(pid);
        if (unkillable_.contains(pid)) return false;
        running_.erase(pid);
        return true;
    }
    std::int32_t ownProcessId() const override { return ownPid_; }

    // The next start answers with this id, or fails when it is empty.
    void scriptNextStart(std::optional<std::int32_t> pid) { scriptedStarts_.push_back(pid); }
    void failStartsOf(const std::string& program) { failingPrograms_.insert(program); }
    // A process the code did not start (another program's window owner).
    void addRunning(std::int32_t pid) { running_.insert(pid); }
    void endProcess(std::int32_t pid) { running_.erase(pid); }
    void makeUnkillable(std::int32_t pid) { unkillable_.insert(pid); }
    void setOwnProcessId(std::int32_t pid) { ownPid_ = pid; }

    const std::vector<ProcessStart>& starts() const { return starts_; }
    const std::vector<std::int32_t>& kills() const { return kills_; }
    void clear() {
        starts_.clear();
        kills_.clear();
    }

private:
    std::vector<ProcessStart> starts_;
    std::vector<std::int32_t> kills_;
    std::deque<std::optional<std::int32_t>> scriptedStarts_;
    std::set<std::string> failingPrograms_;
    std::set<std::int32_t> running_;
    std::set<std::int32_t> unkillable_;
    std::int32_t nextPid_ = 1000;
    std::int32_t ownPid_ = 4242;
};

}  // namespace paloma
