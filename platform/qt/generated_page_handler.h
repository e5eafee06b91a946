#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace paloma {

// Serves generated pages too large for a data: address (the engine refuses
// those above 2 MiB) under kiosk-page:NAME. Each browser keeps only its
// latest page, so a reload still finds it.
class GeneratedPageHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Stores the page of `browser` and returns the address that shows it.
    QUrl store(const QString& browser, const QByteArray& html);
    void forget(const QString& browser);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QHash<QString, QByteArray> pages_;  // page name -> document
    QHash<QString, QString> current_;   // browser -> name of its page
    quint64 serial_ = 0;
};

}  // namespace paloma
