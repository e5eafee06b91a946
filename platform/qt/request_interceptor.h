#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace paloma {

// Second line of defence behind the navigation check: blocks every request,
// sub-resources included, for Chromium's internal pages and tools.
class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace paloma
