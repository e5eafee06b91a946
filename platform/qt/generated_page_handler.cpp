/*
 * Holds one generated HTML document per browser and serves it by name. Each call to store replaces
 * the browser's previous page and returns a fresh kiosk-page: address, and requestStarted answers
 * the engine's later fetch of that address from the stored bytes.
 */
#include "platform/qt/generated_page_handler.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>

#include "platform/qt/web_schemes.h"

namespace paloma {

QUrl GeneratedPageHandler::store(const QString& browser, const QByteArray& html) {
    // Drops the older page first, so memory only ever holds each browser's latest one.
    forget(browser);
    // A new name for every page keeps the engine from showing a cached one.
    const QString name = browser + u'-' + QString::number(++serial_);
    pages_.insert(name, html);
    current_.insert(browser, name);
    return QUrl(QLatin1String(WebSchemes::kPageScheme) + u':' + name);
}

void GeneratedPageHandler::forget(const QString& browser) {
    // take yields an empty name for an unknown browser, and no stored name is empty because every
    // name contains '-'.
    pages_.remove(current_.take(browser));
}

void GeneratedPageHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    // In kiosk-page:NAME the path is NAME.
    const QString name = job->requestUrl().path();
    if (!pages_.contains(name) || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The job owns the buffer, so the buffer is deleted together with the job.
    auto* body = new QBuffer(job);
    body->setData(pages_.value(name));
    body->open(QIODevice::ReadOnly);
    job->reply("text/html;charset=utf-8", body);
}

}  // namespace paloma
