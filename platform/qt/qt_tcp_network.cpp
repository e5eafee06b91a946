/*
 * Creates Qt-backed listeners and outgoing connections behind the TcpNetwork port.
 */
#include "platform/qt/qt_tcp_network.h"

#include <QTcpSocket>

#include "platform/qt/qt_tcp_connection.h"
#include "platform/qt/qt_tcp_listener.h"

namespace paloma {

std::unique_ptr<TcpListener> QtTcpNetwork::createListener() {
    return std::make_unique<QtTcpListener>();
}

std::unique_ptr<TcpConnection> QtTcpNetwork::connectTo(const std::string& host,
                                                       std::uint16_t port) {
    auto connection = std::make_unique<QtTcpConnection>(std::make_unique<QTcpSocket>());
    // Connecting starts at once. The caller can still set its handlers after this returns, because
    // the connected signal only arrives later through the event loop.
    connection->connectTo(host, port);
    return connection;
}

}  // namespace paloma
