#pragma once

#include <QWebEnginePage>

#include "platform/ports/browser.h"

namespace paloma {

// The engine page of one browser. Every navigation of a tab browser is handed
// to BrowserEvents::onBeforeNavigate before anything of it loads; new windows,
// window closing, script dialogs and file choosers are answered here.
class KioskWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    KioskWebPage(QWebEngineProfile* profile, BrowserRole role, QObject* parent = nullptr);

    void setEvents(BrowserEvents* events);
    BrowserEvents& events() const;
    BrowserRole role() const { return role_; }

    void setScriptDialogs(ScriptDialogs mode) { scriptDialogs_ = mode; }

    // The next data: navigation is the page's own setHtml and is let through.
    void expectOwnHtml() { ownHtmlPending_ = true; }
    // Any other load drops an expectation that was never used, so that a later
    // data: address cannot pass as the kiosk's own page.
    void forgetOwnHtml() { ownHtmlPending_ = false; }
    // The next load of this kiosk-page: address is the page's own large page.
    void expectOwnPage(const QUrl& url) { ownPage_ = url; }

    // True while the navigation check runs: loads asked for now are deferred
    // until it has returned.
    bool insideNavigationCheck() const { return navigationDepth_ > 0; }

    static NavigationKind kindOf(NavigationType type);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                          const QString& defaultValue, QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceID) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    bool decideNavigation(const QUrl& url, NavigationType type, bool isMainFrame);

    BrowserRole role_;
    BrowserEvents* events_ = nullptr;
    ScriptDialogs scriptDialogs_ = ScriptDialogs::Silent;
    bool ownHtmlPending_ = false;
    QUrl ownPage_;
    int navigationDepth_ = 0;
};

}  // namespace paloma
