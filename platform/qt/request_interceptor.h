#pragma once

#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace paloma {

// Second line of defence behind the navigation check: blocks every request,
// sub-resources included, for Chromium's internal pages and tools, and every
// page-level request that no page let through its navigation check first
// (a download a script starts from a link outside the document is one).
class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // A page let a top-level navigation to `url` through its check.
    void approve(const QUrl& url);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    static QString keyOf(const QUrl& url);

    // Approved addresses not yet requested, with their count.
    QHash<QString, int> approved_;
};

}  // namespace paloma
