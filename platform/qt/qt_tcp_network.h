/*
 * Declares the Qt factory for TCP listeners and outgoing connections.
 */
#pragma once

#include "platform/ports/tcp.h"

namespace paloma {

class QtTcpNetwork : public TcpNetwork {
public:
    std::unique_ptr<TcpListener> createListener() override;
    std::unique_ptr<TcpConnection> connectTo(const std::string& host, std::uint16_t port) override;
};

}  // namespace paloma
