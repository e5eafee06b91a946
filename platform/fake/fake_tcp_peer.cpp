/*
 * Implements both ends of one fake TCP connection in a single object. The test drives it through
 * send, close, acceptConnect, refuseConnect and finishClosing, while FakeTcpConnection uses
 * codeSend, codeClose and codeDestroyed. Each transition into Closed goes through reportClosed,
 * except a given-up attempt and codeDestroyed, which set Closed silently.
 */
#include "platform/fake/fake_tcp_peer.h"

namespace paloma {

// Handlers are called through copies: a handler may destroy the connection,
// which clears the stored handlers.

bool FakeTcpPeer::send(const std::string& bytes) {
    // After codeDestroyed this returns false even if the state still looked Connected, so no bytes
    // reach a destroyed connection.
    if (state_ != SocketState::Connected || !codeSideAlive_) return false;
    if (auto handler = onData_) handler(bytes);
    return true;
}

void FakeTcpPeer::close() {
    // Each path into reportClosed starts from a state other than Closed, so onClosed fires at most
    // once per connection.
    if (state_ == SocketState::Closed) return;
    reportClosed();
}

bool FakeTcpPeer::acceptConnect() {
    if (state_ != SocketState::Connecting) return false;
    state_ = SocketState::Connected;
    if (auto handler = onConnected_) handler();
    return true;
}

bool FakeTcpPeer::refuseConnect() {
    if (state_ != SocketState::Connecting) return false;
    reportClosed();
    return true;
}

void FakeTcpPeer::finishClosing() {
    // Only a close the code left lingering can be finished; in any other state this does nothing.
    if (state_ == SocketState::Closing) reportClosed();
}

std::string FakeTcpPeer::received() const {
    std::string joined;
    for (const std::string& chunk : received_)
        joined += chunk;
    return joined;
}

bool FakeTcpPeer::codeSend(const std::string& bytes) {
    // A refused send records nothing, so receivedChunks holds exactly the sends that returned
    // true.
    if (state_ != SocketState::Connected || sendsFail_) return false;
    received_.push_back(bytes);
    return true;
}

void FakeTcpPeer::codeClose() {
    if (state_ == SocketState::Connecting) {
        // An attempt given up reports nothing, like an aborted socket.
        state_ = SocketState::Closed;
        return;
    }
    if (state_ != SocketState::Connected) return;
    // A Lingering close sits in Closing, and onClosed comes only when the test calls
    // finishClosing.
    if (closeBehaviour_ == CloseBehaviour::Lingering) {
        state_ = SocketState::Closing;
        return;
    }
    reportClosed();
}

void FakeTcpPeer::codeDestroyed() {
    codeSideAlive_ = false;
    // Closed is set directly rather than through reportClosed, and clearing the handlers releases
    // whatever they captured.
    if (state_ != SocketState::Closed) state_ = SocketState::Closed;
    onConnected_ = nullptr;
    onData_ = nullptr;
    onClosed_ = nullptr;
}

void FakeTcpPeer::reportClosed() {
    state_ = SocketState::Closed;
    if (!codeSideAlive_) return;
    if (auto handler = onClosed_) handler();
}

}  // namespace paloma
