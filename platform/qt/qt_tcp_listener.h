#pragma once

#include <QTcpServer>

#include "platform/ports/tcp.h"

namespace paloma {

// Accepts TCP connections on one address and port.
class QtTcpListener : public TcpListener {
public:
    QtTcpListener();
    ~QtTcpListener() override;

    bool listen(const std::string& address, std::uint16_t port) override;
    void close() override;
    bool isListening() const override;
    void onConnection(std::function<void(std::unique_ptr<TcpConnection>)> handler) override;

    // The bound port (useful when listening on port 0).
    std::uint16_t port() const;

private:
    QTcpServer server_;
    std::function<void(std::unique_ptr<TcpConnection>)> handler_;
};

}  // namespace paloma
