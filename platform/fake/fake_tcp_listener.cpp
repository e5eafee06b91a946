/*
 * Binds a fake listener into the network's shared registry for its whole lifetime and refuses
 * ports that are occupied or already being listened on. A test's connect becomes a connected peer,
 * which is handed to the code's connection handler.
 */
#include "platform/fake/fake_tcp_listener.h"

#include <algorithm>

#include "platform/fake/fake_tcp_connection.h"

namespace paloma {

FakeTcpListener::FakeTcpListener(std::shared_ptr<FakeTcpBindings> bindings)
    : bindings_(std::move(bindings)) {
    bindings_->listeners.push_back(this);
}

// The registry holds raw pointers, so the listener must leave it before it is destroyed.
FakeTcpListener::~FakeTcpListener() {
    std::erase(bindings_->listeners, this);
}

bool FakeTcpListener::listen(const std::string& address, std::uint16_t port) {
    if (listening_) return false;
    // Port 0 takes the shared counter: the first such listen gets 40000 and leaves 40001 for the
    // next.
    if (port == 0) port = bindings_->nextEphemeralPort++;
    if (bindings_->occupiedPorts.contains(port)) return false;
    const bool taken = std::any_of(bindings_->listeners.begin(), bindings_->listeners.end(),
                                   [port](const FakeTcpListener* other) {
                                       return other->isListening() && other->port() == port;
                                   });
    if (taken) return false;
    address_ = address;
    port_ = port;
    listening_ = true;
    return true;
}

std::shared_ptr<FakeTcpPeer> FakeTcpListener::connect(const std::string& peerAddress,
                                                      std::uint16_t peerPort) {
    if (!listening_ || !onConnection_) return nullptr;
    auto peer = std::make_shared<FakeTcpPeer>(SocketState::Connected, peerAddress, peerPort,
                                              bindings_->closeBehaviour);
    // The handler is called through a copy, so it may replace onConnection_ while it runs.
    auto handler = onConnection_;
    handler(std::make_unique<FakeTcpConnection>(peer));
    return peer;
}

}  // namespace paloma
