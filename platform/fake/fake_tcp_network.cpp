/*
 * Creates listeners that all share one binding registry, and records outgoing connection attempts
 * so the test can answer them later.
 */
#include "platform/fake/fake_tcp_network.h"

#include "platform/fake/fake_tcp_connection.h"

namespace paloma {

// Each listener gets the same bindings_ as every other listener from this network.
std::unique_ptr<TcpListener> FakeTcpNetwork::createListener() {
    ++listenersCreated_;
    return std::make_unique<FakeTcpListener>(bindings_);
}

std::unique_ptr<TcpConnection> FakeTcpNetwork::connectTo(const std::string& host,
                                                         std::uint16_t port) {
    // The peer starts Connecting and stays so until the test accepts or refuses through the peer
    // kept in outgoing_.
    auto peer = std::make_shared<FakeTcpPeer>(SocketState::Connecting, host, port,
                                              bindings_->closeBehaviour);
    outgoing_.push_back({host, port, peer});
    return std::make_unique<FakeTcpConnection>(peer);
}

// Closed listeners stay registered until destroyed, so the scan also checks isListening; the first
// match wins.
FakeTcpListener* FakeTcpNetwork::listenerOn(std::uint16_t port) const {
    for (FakeTcpListener* listener : bindings_->listeners) {
        if (listener->isListening() && listener->port() == port) return listener;
    }
    return nullptr;
}

std::shared_ptr<FakeTcpPeer> FakeTcpNetwork::connect(std::uint16_t port,
                                                     const std::string& peerAddress,
                                                     std::uint16_t peerPort) {
    FakeTcpListener* listener = listenerOn(port);
    if (listener == nullptr) return nullptr;
    return listener->connect(peerAddress, peerPort);
}

}  // namespace paloma
