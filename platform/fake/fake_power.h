/*
 * Stands in for restart and power-off: each request is logged and answered from a choice the test
 * sets, Accept by default.
 */
#pragma once

#include <vector>

#include "platform/ports/power.h"

namespace paloma {

enum class PowerAction { Restart, PowerOff };

// Records restart and power-off requests; the machine of course stays up.
class FakePower : public Power {
public:
    enum class Answer { Accept, Refuse };

    bool restart() override { return request(PowerAction::Restart); }
    bool powerOff() override { return request(PowerAction::PowerOff); }

    void setAnswer(Answer answer) { answer_ = answer; }
    const std::vector<PowerAction>& requests() const { return requests_; }

private:
    // The request is logged before answering, so refused requests also appear in requests().
    bool request(PowerAction action) {
        requests_.push_back(action);
        return answer_ == Answer::Accept;
    }

    std::vector<PowerAction> requests_;
    Answer answer_ = Answer::Accept;
};

}  // namespace paloma
