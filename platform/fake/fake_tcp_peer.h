#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports/tcp.h"

namespace paloma {

enum class CloseBehaviour {
    Immediate,  // close() ends the connection at once, reporting onClosed
    Lingering,  // close() leaves it Closing until the test calls finishClosing()
};

// One TCP connection as the test sees it from the other end: it sends bytes
// to the code, reads what the code sent, and hangs up. It stays valid after
// the code has destroyed its FakeTcpConnection; then nothing reaches the code.
class FakeTcpPeer {
public:
    FakeTcpPeer(SocketState state, std::string address, std::uint16_t port,
                CloseBehaviour closeBehaviour)
        : state_(state),
          address_(std::move(address)),
          port_(port),
          closeBehaviour_(closeBehaviour) {}

    // Test side.
    // Delivers bytes to the code's onData; false unless the connection is open.
    bool send(const std::string& bytes);
    // The peer hangs up: the connection is closed and the code hears onClosed.
    void close();
    // Answers an outgoing connection attempt.
    bool acceptConnect();
    bool refuseConnect();
    // Ends a lingering close the code started.
    void finishClosing();
    // Everything the code sent, joined, and call by call.
    std::string received() const;
    const std::vector<std::string>& receivedChunks() const { return received_; }
    void clearReceived() { received_.clear(); }
    // The code's send() answers false from now on.
    void failSends() { sendsFail_ = true; }
    SocketState state() const { return state_; }
    bool codeSideAlive() const { return codeSideAlive_; }
    // Peer address and port as the code sees them (for outgoing ones: where
    // the code connected to).
    const std::string& address() const { return address_; }
    std::uint16_t port() const { return port_; }

    // Code side, used by FakeTcpConnection.
    bool codeSend(const std::string& bytes);
    void codeClose();
    void codeDestroyed();
    void setOnConnected(std::function<void()> handler) { onConnected_ = std::move(handler); }
    void setOnData(std::function<void(const std::string&)> handler) {
        onData_ = std::move(handler);
    }
    void setOnClosed(std::function<void()> handler) { onClosed_ = std::move(handler); }

private:
    void reportClosed();

    SocketState state_;
    std::string address_;
    std::uint16_t port_;
    CloseBehaviour closeBehaviour_;
    bool codeSideAlive_ = true;
    bool sendsFail_ = false;
    std::vector<std::string> received_;
    std::function<void()> onConnected_;
    std::function<void(const std::string&)> onData_;
    std::function<void()> onClosed_;
};

}  // namespace paloma
