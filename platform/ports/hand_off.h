#pragma once

#include <functional>
#include <optional>
#include <string>

namespace paloma {

// The channel through which a second start hands its address to the running
// kiosk: a local socket whose name the running kiosk publishes.
class HandOffChannel {
public:
    virtual ~HandOffChannel() = default;
    // Starts listening; the name to publish, or nothing when it failed. Each
    // received line of text is passed to `onText`.
    virtual std::optional<std::string> listen(std::function<void(const std::string&)> onText) = 0;
    virtual void close() = 0;
    // Sends one line to the kiosk listening under `name` and waits (bounded)
    // until it has been read. False when no kiosk listens there.
    virtual bool send(const std::string& name, const std::string& text) = 0;
};

}  // namespace paloma
