#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fake_tcp_peer.h"
#include "platform/ports/tcp.h"

namespace paloma {

class FakeTcpListener;

// What the listeners of one FakeTcpNetwork share: who listens, which ports
// something else holds, how new connections close.
struct FakeTcpBindings {
    std::vector<FakeTcpListener*> listeners;
    std::set<std::uint16_t> occupiedPorts;
    CloseBehaviour closeBehaviour = CloseBehaviour::Immediate;
    std::uint16_t nextEphemeralPort = 40000;
};

// A listener the code owns; the test opens connections to it.
class FakeTcpListener : public TcpListener {
public:
    explicit FakeTcpListener(std::shared_ptr<FakeTcpBindings> bindings);
    ~FakeTcpListener() override;
    FakeTcpListener(const FakeTcpListener&) = delete;
    FakeTcpListener& operator=(const FakeTcpListener&) = delete;

    // Fails on a port that is occupied or already listened on; port 0 picks a
    // free one.
    bool listen(const std::string& address, std::uint16_t port) override;
    void close() override { listening_ = false; }
    bool isListening() const override { return listening_; }
    void onConnection(std::function<void(std::unique_ptr<TcpConnection>)> handler) override {
        onConnection_ = std::move(handler);
    }

    // A client connects: the code receives a connected TcpConnection. Nothing
    // (nullptr) when the listener is not listening or has no handler.
    std::shared_ptr<FakeTcpPeer> connect(const std::string& peerAddress = "127.0.0.1",
                                         std::uint16_t peerPort = 50000);
    const std::string& address() const { return address_; }
    std::uint16_t port() const { return port_; }

private:
    std::shared_ptr<FakeTcpBindings> bindings_;
    bool listening_ = false;
    std::string address_;
    std::uint16_t port_ = 0;
    std::function<void(std::unique_ptr<TcpConnection>)> onConnection_;
};

}  // namespace paloma
