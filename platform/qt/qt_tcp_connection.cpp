/*
 * Adapts a QTcpSocket to the TcpConnection port by forwarding socket signals to three stored
 * handlers: connected, data and closed. A handler can be set at any time, and a signal that
 * arrives while its handler is empty is dropped. A close is reported at most once, whichever path
 * ends the socket: a peer disconnect, an error that leaves it unconnected, or close() on a socket
 * that is already down. The destructor detaches every signal before aborting, so nothing reports
 * into an object that is going away.
 */
#include "platform/qt/qt_tcp_connection.h"

#include <QHostAddress>

namespace paloma {

QtTcpConnection::QtTcpConnection(std::unique_ptr<QTcpSocket> socket) : socket_(std::move(socket)) {
    QObject::connect(socket_.get(), &QTcpSocket::connected, [this] {
        if (connected_) connected_();
    });
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] {
        const QByteArray bytes = socket_->readAll();
        // Bytes go on in whatever chunks the socket delivers; an empty read is not reported.
        if (data_ && !bytes.isEmpty()) data_(bytes.toStdString());
    });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] { reportClosed(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred,
                     [this](QAbstractSocket::SocketError) {
                         // A failed connect leaves the socket unconnected, so that error counts as
                         // the close; an error that leaves the socket in any other state is not
                         // reported here.
                         if (socket_->state() == QAbstractSocket::UnconnectedState) reportClosed();
                     });
}

QtTcpConnection::~QtTcpConnection() {
    // No handler may run while the socket goes away with this object.
    socket_->disconnect();
    // abort() drops the connection at once and discards unsent data, unlike disconnectFromHost().
    socket_->abort();
}

void QtTcpConnection::connectTo(const std::string& host, std::uint16_t port) {
    socket_->connectToHost(QString::fromStdString(host), port);
}

bool QtTcpConnection::send(const std::string& bytes) {
    // Sending before the connection is up fails instead of queueing.
    if (socket_->state() != QAbstractSocket::ConnectedState) return false;
    // write() only buffers; true means every byte was accepted into the buffer, not that the bytes
    // reached the peer.
    return socket_->write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

void QtTcpConnection::close() {
    // A socket that is already down emits no further disconnect, so the close is reported here
    // directly.
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        reportClosed();
        return;
    }
    // Buffered data is flushed first, and the close then arrives later through the disconnected
    // signal.
    socket_->disconnectFromHost();
}

SocketState QtTcpConnection::state() const {
    switch (socket_->state()) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            return SocketState::Connecting;
        case QAbstractSocket::ConnectedState:
        case QAbstractSocket::BoundState:
            return SocketState::Connected;
        case QAbstractSocket::ClosingState:
            return SocketState::Closing;
        default:
            break;
    }
    // UnconnectedState, ListeningState and any other state end here as Closed.
    return SocketState::Closed;
}

std::string QtTcpConnection::peerAddress() const {
    QHostAddress address = socket_->peerAddress();
    // Clients of a dual-stack listener appear as IPv4-mapped IPv6 addresses.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) address = QHostAddress(v4);
    return address.toString().toStdString();
}

std::uint16_t QtTcpConnection::peerPort() const {
    return socket_->peerPort();
}

void QtTcpConnection::onConnected(std::function<void()> handler) {
    connected_ = std::move(handler);
}

void QtTcpConnection::onData(std::function<void(const std::string&)> handler) {
    data_ = std::move(handler);
}

void QtTcpConnection::onClosed(std::function<void()> handler) {
    closed_ = std::move(handler);
}

void QtTcpConnection::reportClosed() {
    // Guards against both the disconnected path and the error path reporting the same close.
    if (closedReported_) return;
    closedReported_ = true;
    if (closed_) closed_();
}

}  // namespace paloma
