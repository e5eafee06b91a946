/*
 * Links a second start to the running kiosk over a QLocalServer. The running kiosk calls listen,
 * which sets the text callback and publishes a name. Each complete line a client sends is
 * acknowledged with "ok" and then passed on. send connects to that name, writes one line and waits
 * for the acknowledgement.
 */
#include "platform/qt/qt_hand_off_channel.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QLocalSocket>

namespace paloma {

QtHandOffChannel::QtHandOffChannel() {
    // Only the same user may connect.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            // Each socket deletes itself once the peer disconnects.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                while (socket->canReadLine()) {
                    QByteArray line = socket->readLine(kMaxLineBytes);
                    // Strips the line end, including a "\r\n" pair.
                    while (line.endsWith('\n') || line.endsWith('\r'))
                        line.chop(1);
                    // The acknowledgement goes out before the callback, so the sender's wait ends
                    // even if the callback takes long.
                    socket->write("ok\n");
                    socket->flush();
                    if (onText_) onText_(line.toStdString());
                }
                // Unterminated data above the limit drops the peer rather than buffering it
                // without end.
                if (socket->bytesAvailable() > kMaxLineBytes) socket->abort();
            });
        }
    });
}

QtHandOffChannel::~QtHandOffChannel() {
    close();
}

std::optional<std::string> QtHandOffChannel::listen(
    std::function<void(const std::string&)> onText) {
    onText_ = std::move(onText);
    // The name contains both the user id and the process id, such as paloma-handoff-1000-4321.
    const QString name = QStringLiteral("paloma-handoff-%1-%2")
                             .arg(static_cast<qulonglong>(::getuid()))
                             .arg(QCoreApplication::applicationPid());
    // Removes a stale socket file of the same name, which would otherwise make listen fail.
    QLocalServer::removeServer(name);
    if (!server_.listen(name)) return std::nullopt;
    return name.toStdString();
}

void QtHandOffChannel::close() {
    server_.close();
}

bool QtHandOffChannel::send(const std::string& name, const std::string& text) {
    if (name.empty() || name == "0") return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(name));
    if (!socket.waitForConnected(2000)) return false;
    QByteArray line = QByteArray::fromStdString(text);
    // Line breaks inside the text become spaces, so it arrives as exactly one line.
    line.replace('\n', ' ').replace('\r', ' ');
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(2000)) return false;
    // The running kiosk answers once it has read the line.
    if (!socket.waitForReadyRead(5000)) return false;
    socket.disconnectFromServer();
    return true;
}

}  // namespace paloma
