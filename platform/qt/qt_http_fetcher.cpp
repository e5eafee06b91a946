/*
 * Runs one HTTP or HTTPS GET at a time and reports the outcome through a callback that always runs
 * from the event loop, never inside fetch. Each request is limited to 5 redirects, 30 seconds
 * without data and a 16 MiB body. cancel marks the running reply so its completion is swallowed,
 * and the destructor cancels too.
 */
#include "platform/qt/qt_http_fetcher.h"

#include <QNetworkRequest>
#include <QUrl>

namespace paloma {
namespace {

// Feeds are small; anything bigger is refused rather than held in memory.
constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;

}  // namespace

QtHttpFetcher::QtHttpFetcher() {
    // Follows a redirect only if it does not move from https to http.
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttpFetcher::~QtHttpFetcher() {
    cancel();
}

bool QtHttpFetcher::fetch(const std::string& url, std::function<void(const HttpResponse&)> done) {
    // A second request while one runs is refused with false, and its callback is never called.
    if (isBusy()) return false;
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != u"http" && scheme != u"https")) {
        HttpResponse response;
        response.error = "not an http or https address";
        // Reported after the caller returns, like every other outcome.
        QMetaObject::invokeMethod(
            &manager_, [done = std::move(done), response] { done(response); },
            Qt::QueuedConnection);
        return true;
    }
    QNetworkRequest request(address);
    request.setMaximumRedirectsAllowed(5);
    // The timeout counts time with no data arriving, not the total time.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = manager_.get(request);
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         // Aborting here makes finished fire with an error, so an oversized body
                         // reports failure.
                         if (received > kMaxBodyBytes) reply->abort();
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        // A reply that a newer fetch has replaced leaves the newer reply_ untouched.
        if (reply_ == reply) reply_.clear();
        // A cancelled fetch never calls done.
        if (reply->property("paloma.cancelled").toBool()) return;
        HttpResponse response;
        // When no HTTP reply arrived, for example on a connection failure, the status is 0.
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll().toStdString();
        response.ok = reply->error() == QNetworkReply::NoError && response.status >= 200 &&
                      response.status < 300;
        if (!response.ok) {
            // For example, a 404 with no network error gives "HTTP status 404".
            response.error = reply->error() == QNetworkReply::NoError
                                 ? "HTTP status " + std::to_string(response.status)
                                 : reply->errorString().toStdString();
        }
        done(response);
    });
    return true;
}

bool QtHttpFetcher::isBusy() const {
    return reply_ && reply_->isRunning();
}

void QtHttpFetcher::cancel() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_.clear();
    // The mark is set before abort, so the finished handler that abort triggers already sees it.
    reply->setProperty("paloma.cancelled", true);
    reply->abort();
}

}  // namespace paloma
