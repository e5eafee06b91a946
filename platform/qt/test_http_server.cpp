/*
 * Runs a minimal HTTP/1.1 server on loopback for tests. Each connection collects bytes until the
 * header block ends, then gets an answer from the served table, or a 404, and is closed. Every
 * socket keeps its own receive buffer, stored as a property and freed when the socket is
 * destroyed.
 */
#include "platform/qt/test_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace paloma {

TestHttpServer::TestHttpServer() {
    // Port 0 picks a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray& buffer =
                    *static_cast<QByteArray*>(socket->property("buffer").value<void*>());
                buffer += socket->readAll();
                // Nothing is answered until the blank line that ends the headers has arrived; only
                // the request line is used, and any body is ignored.
                if (!buffer.contains("\r\n\r\n")) return;
                const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
                buffer.clear();
                // For "GET /feed.xml?x=1 HTTP/1.1" the path is /feed.xml?x=1. It is recorded in
                // full, and only /feed.xml is used for the lookup.
                const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
                requested_ << path;
                const auto found = replies_.constFind(path.section(u'?', 0, 0));
                Reply reply = found != replies_.constEnd()
                                  ? *found
                                  : Reply{404, "text/html", "<title>Missing</title>", {}};
                QByteArray response =
                    "HTTP/1.1 " + QByteArray::number(reply.status) +
                    " X\r\nContent-Type: " + reply.contentType +
                    "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                    "\r\nConnection: close\r\n" + reply.extraHeaders + "\r\n" + reply.body;
                socket->write(response);
                // Together with Connection: close, this serves one request per connection; the
                // socket deletes itself once it has disconnected.
                socket->disconnectFromHost();
            });
            auto* buffer = new QByteArray;
            socket->setProperty("buffer", QVariant::fromValue(static_cast<void*>(buffer)));
            QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        }
    });
}

QString TestHttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

}  // namespace paloma
