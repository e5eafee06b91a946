#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>

namespace paloma {

// A small HTTP server on 127.0.0.1 for the adapter tests: serves fixed bodies
// by path and records every path requested.
class TestHttpServer {
public:
    struct Reply {
        int status = 200;
        QByteArray contentType = "text/html";
        QByteArray body;
        QByteArray extraHeaders;
    };

    TestHttpServer();

    void serve(const QString& path, Reply reply) { replies_[path] = std::move(reply); }
    QString url(const QString& path) const;
    const QStringList& requested() const { return requested_; }

private:
    QTcpServer server_;
    QMap<QString, Reply> replies_;
    QStringList requested_;
};

}  // namespace paloma
