/*
 * Forwards each TcpConnection call to a shared FakeTcpPeer, which the test holds as the other end.
 * Handlers the code registers are stored on that peer, so the test side can fire them.
 */
#pragma once

#include <memory>
#include <utility>

#include "platform/fake/fake_tcp_peer.h"
#include "platform/ports/tcp.h"

namespace paloma {

// The code's end of a fake connection; all state lives in the shared peer.
class FakeTcpConnection : public TcpConnection {
public:
    explicit FakeTcpConnection(std::shared_ptr<FakeTcpPeer> peer) : peer_(std::move(peer)) {}
    // Tells the peer the code's end is gone, so the test's handle reports codeSideAlive false and
    // its sends fail afterwards.
    ~FakeTcpConnection() override { peer_->codeDestroyed(); }
    FakeTcpConnection(const FakeTcpConnection&) = delete;
    FakeTcpConnection& operator=(const FakeTcpConnection&) = delete;

    bool send(const std::string& bytes) override { return peer_->codeSend(bytes); }
    void close() override { peer_->codeClose(); }
    SocketState state() const override { return peer_->state(); }
    std::string peerAddress() const override { return peer_->address(); }
    std::uint16_t peerPort() const override { return peer_->port(); }
    void onConnected(std::function<void()> handler) override {
        peer_->setOnConnected(std::move(handler));
    }
    void onData(std::function<void(const std::string& bytes)> handler) override {
        peer_->setOnData(std::move(handler));
    }
    void onClosed(std::function<void()> handler) override {
        peer_->setOnClosed(std::move(handler));
    }

    // Lets a test reach the peer behind a connection the code holds.
    const std::shared_ptr<FakeTcpPeer>& peer() const { return peer_; }

private:
    std::shared_ptr<FakeTcpPeer> peer_;
};

}  // namespace paloma
