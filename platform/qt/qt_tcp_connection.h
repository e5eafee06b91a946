#pragma once

#include <QTcpSocket>
#include <memory>

#include "platform/ports/tcp.h"

namespace paloma {

// One TCP connection on a QTcpSocket. Received bytes are handed on as they
// arrive; the protocol above collects them into messages.
class QtTcpConnection : public TcpConnection {
public:
    // Takes an accepted socket, or a fresh one that connectTo() will use.
    explicit QtTcpConnection(std::unique_ptr<QTcpSocket> socket);
    ~QtTcpConnection() override;

    void connectTo(const std::string& host, std::uint16_t port);

    bool send(const std::string& bytes) override;
    void close() override;
    SocketState state() const override;
    std::string peerAddress() const override;
    std::uint16_t peerPort() const override;
    void onConnected(std::function<void()> handler) override;
    void onData(std::function<void(const std::string& bytes)> handler) override;
    void onClosed(std::function<void()> handler) override;

private:
    void reportClosed();

    std::unique_ptr<QTcpSocket> socket_;
    std::function<void()> connected_;
    std::function<void(const std::string&)> data_;
    std::function<void()> closed_;
    bool closedReported_ = false;
};

}  // namespace paloma
