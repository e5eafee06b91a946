#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_tcp_listener.h"
#include "platform/fake/fake_tcp_peer.h"
#include "platform/ports/tcp.h"

namespace paloma {

struct OutgoingConnection {
    std::string host;
    std::uint16_t port = 0;
    std::shared_ptr<FakeTcpPeer> peer;
};

// Listeners and outgoing connections in memory. The test reaches a listener
// the code created by its port, connects to it, and answers outgoing
// connection attempts, which stay Connecting until it does.
class FakeTcpNetwork : public TcpNetwork {
public:
    FakeTcpNetwork() : bindings_(std::make_shared<FakeTcpBindings>()) {}

    std::unique_ptr<TcpListener> createListener() override;
    std::unique_ptr<TcpConnection> connectTo(const std::string& host, std::uint16_t port) override;

    // The live listener listening on `port`, or nullptr.
    FakeTcpListener* listenerOn(std::uint16_t port) const;
    // A client connects to `port`; nullptr when nothing listens there.
    std::shared_ptr<FakeTcpPeer> connect(std::uint16_t port,
                                         const std::string& peerAddress = "127.0.0.1",
                                         std::uint16_t peerPort = 50000);
    // Another program holds the port: listening on it fails.
    void occupyPort(std::uint16_t port) { bindings_->occupiedPorts.insert(port); }
    // How connections created from now on behave when the code closes them.
    void setCloseBehaviour(CloseBehaviour behaviour) { bindings_->closeBehaviour = behaviour; }

    const std::vector<OutgoingConnection>& outgoing() const { return outgoing_; }
    int listenersCreated() const { return listenersCreated_; }

private:
    std::shared_ptr<FakeTcpBindings> bindings_;
    std::vector<OutgoingConnection> outgoing_;
    int listenersCreated_ = 0;
};

}  // namespace paloma
