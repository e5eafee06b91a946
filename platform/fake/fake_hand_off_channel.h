#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports/hand_off.h"

namespace paloma {

struct HandOffSend {
    std::string name;
    std::string text;

    friend bool operator==(const HandOffSend&, const HandOffSend&) = default;
};

// The hand-off channel between two starts of the kiosk, in memory. Listening
// publishes `name()`; the test delivers lines as a second start would. Sends
// are recorded and succeed only towards names the test declared as a running
// kiosk.
class FakeHandOffChannel : public HandOffChannel {
public:
    enum class Listening { Works, Fails };

    std::optional<std::string> listen(std::function<void(const std::string&)> onText) override {
        if (listening_ == Listening::Fails) return std::nullopt;
        onText_ = std::move(onText);
        return name_;
    }
    void close() override { onText_ = nullptr; }
    bool send(const std::string& name, const std::string& text) override {
        sent_.push_back({name, text});
        return runningKiosks_.contains(name);
    }

    // A second start hands over a line; false when nothing listens.
    bool deliver(const std::string& text) {
        if (!onText_) return false;
        auto handler = onText_;
        handler(text);
        return true;
    }
    bool isListening() const { return static_cast<bool>(onText_); }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }
    void setListening(Listening listening) { listening_ = listening; }
    void addRunningKiosk(const std::string& name) { runningKiosks_.insert(name); }
    const std::vector<HandOffSend>& sent() const { return sent_; }

private:
    std::string name_ = "paloma-hand-off-test";
    Listening listening_ = Listening::Works;
    std::function<void(const std::string&)> onText_;
    std::set<std::string> runningKiosks_;
    std::vector<HandOffSend> sent_;
};

}  // namespace paloma
