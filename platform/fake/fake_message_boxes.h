#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports/dialogs.h"

namespace paloma {

struct MessageBoxCall {
    MessageIcon icon = MessageIcon::None;
    std::string title;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageResult answer = MessageResult::Ok;
};

// Records every box shown. Answers come from the scripted queue, else the
// first button: Ok for Ok/OkCancel, Yes for YesNo/YesNoCancel.
class FakeMessageBoxes : public MessageBoxes {
public:
    MessageResult show(MessageIcon icon, const std::string& title, const std::string& text,
                       MessageButtons buttons) override {
        MessageResult answer = defaultAnswer(buttons);
        if (!answers_.empty()) {
            answer = answers_.front();
            answers_.pop_front();
        }
        calls_.push_back({icon, title, text, buttons, answer});
        if (onShow_) onShow_();
        return answer;
    }

    void queueAnswer(MessageResult answer) { answers_.push_back(answer); }
    // Runs while the box is "open", e.g. to check what the user sees behind it.
    void onShow(std::function<void()> hook) { onShow_ = std::move(hook); }

    const std::vector<MessageBoxCall>& calls() const { return calls_; }
    // Texts of all boxes shown, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        for (const MessageBoxCall& call : calls_)
            result.push_back(call.text);
        return result;
    }
    void clear() { calls_.clear(); }

    static MessageResult defaultAnswer(MessageButtons buttons) {
        if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel) {
            return MessageResult::Yes;
        }
        return MessageResult::Ok;
    }

private:
    std::vector<MessageBoxCall> calls_;
    std::deque<MessageResult> answers_;
    std::function<void()> onShow_;
};

}  // namespace paloma
