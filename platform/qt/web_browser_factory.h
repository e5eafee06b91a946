#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ports/browser.h"
#include "platform/qt/url_handler_sink.h"
#include "platform/qt/web_input_filter.h"

class QWebEngineProfile;

namespace paloma {

// Creates the kiosk's browsers. All browsers of one user session share one
// off-the-record profile owned here; startNewSession() replaces it, so the
// next session starts without cookies, cache, storage or history. The profile
// settings close what a public kiosk must not offer (drops, full screen,
// unknown schemes, engine pages, file chooser, downloads unless allowed).
class WebBrowserFactory : public BrowserFactory {
public:
    // Browser views become children of `host` (the main window's client area);
    // without one they are top-level windows, as in tests.
    explicit WebBrowserFactory(QWidget* host = nullptr);
    ~WebBrowserFactory() override;

    void setHost(QWidget* host) { host_ = host; }

    std::unique_ptr<Browser> createBrowser(BrowserRole role) override;
    void startNewSession() override;

    QWebEngineProfile* profile() const { return profile_.get(); }

private:
    std::shared_ptr<QWebEngineProfile> createProfile();

    QPointer<QWidget> host_;
    WebInputFilter inputFilter_;
    UrlHandlerSink urlSink_;
    std::shared_ptr<QWebEngineProfile> profile_;
};

}  // namespace paloma
