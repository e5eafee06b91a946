#pragma once

#include <QLocalServer>
#include <functional>

#include "platform/ports/hand_off.h"

namespace paloma {

// The hand-off between a second start and the running kiosk over a local
// socket. The running kiosk listens under a name unique to its process and
// user; a line of text sent there is passed on once it is complete.
class QtHandOffChannel : public HandOffChannel {
public:
    QtHandOffChannel();
    ~QtHandOffChannel() override;

    std::optional<std::string> listen(std::function<void(const std::string&)> onText) override;
    void close() override;
    bool send(const std::string& name, const std::string& text) override;

    // Longest line accepted; a peer that sends more is dropped.
    static constexpr qint64 kMaxLineBytes = 64 * 1024;

private:
    QLocalServer server_;
    std::function<void(const std::string&)> onText_;
};

}  // namespace paloma
