/*
 * Wraps a QTcpServer and turns each accepted socket into a QtTcpConnection. Each connection is
 * handed to the registered handler, which takes ownership of it.
 */
#include "platform/qt/qt_tcp_listener.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "platform/qt/qt_tcp_connection.h"

namespace paloma {

QtTcpListener::QtTcpListener() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        // Drains every pending socket, because one newConnection signal can stand for several
        // connections.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // The server is the parent of accepted sockets; clearing the parent leaves the
            // unique_ptr as the only owner.
            socket->setParent(nullptr);
            auto connection =
                std::make_unique<QtTcpConnection>(std::unique_ptr<QTcpSocket>(socket));
            // Without a handler the connection is destroyed at the end of this iteration, which
            // aborts its socket.
            if (handler_) handler_(std::move(connection));
        }
    });
}

QtTcpListener::~QtTcpListener() {
    server_.close();
}

bool QtTcpListener::listen(const std::string& address, std::uint16_t port) {
    QHostAddress host;
    // Only a literal IP address parses; a host name fails here.
    if (!host.setAddress(QString::fromStdString(address))) return false;
    // Calling listen() again moves the listener, closing the old port first.
    if (server_.isListening()) server_.close();
    return server_.listen(host, port);
}

void QtTcpListener::close() {
    server_.close();
}

bool QtTcpListener::isListening() const {
    return server_.isListening();
}

void QtTcpListener::onConnection(std::function<void(std::unique_ptr<TcpConnection>)> handler) {
    handler_ = std::move(handler);
}

std::uint16_t QtTcpListener::port() const {
    return server_.serverPort();
}

}  // namespace paloma
