#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include "platform/ports/http_fetch.h"

namespace paloma {

// Fetches one address at a time with Qt Network. Redirects are followed only
// while they stay on http or https and never go from https to http.
class QtHttpFetcher : public HttpFetcher {
public:
    QtHttpFetcher();
    ~QtHttpFetcher() override;

    bool fetch(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    bool isBusy() const override;
    void cancel() override;

private:
    QNetworkAccessManager manager_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace paloma
