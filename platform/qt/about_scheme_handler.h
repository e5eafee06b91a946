#pragma once

#include <QWebEngineUrlSchemeHandler>

namespace paloma {

// Answers kiosk-about: and kiosk-link: requests that get past the page's navigation check
// (they never should) with a refusal, so nothing of them is ever shown.
class AboutSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace paloma
