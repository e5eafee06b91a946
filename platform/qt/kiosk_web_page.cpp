#include "platform/qt/kiosk_web_page.h"

#include <QAction>
#include <QWebEngineCertificateError>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>

#include "platform/qt/request_interceptor.h"
#include "platform/qt/web_browser.h"
#include "platform/qt/web_schemes.h"

namespace paloma {
namespace {

BrowserEvents& defaultEvents() {
    static BrowserEvents events;
    return events;
}

}  // namespace

KioskWebPage::KioskWebPage(QWebEngineProfile* profile, BrowserRole role, QObject* parent)
    : QWebEnginePage(profile, parent), role_(role) {
    // Unanswered permission requests would stay pending for ever: deny them all.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::certificateError, this,
            [](const QWebEngineCertificateError& error) {
                QWebEngineCertificateError answer = error;
                answer.rejectCertificate();
            });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    // Developer tools and page-saving actions stay off whatever a menu offers.
    for (WebAction action : {ViewSource, InspectElement, SavePage}) {
        if (QAction* a = this->action(action)) a->setEnabled(false);
    }
}

void KioskWebPage::setEvents(BrowserEvents* events) {
    events_ = events;
}

BrowserEvents& KioskWebPage::events() const {
    return events_ ? *events_ : defaultEvents();
}

NavigationKind KioskWebPage::kindOf(NavigationType type) {
    switch (type) {
        case NavigationTypeLinkClicked:
            return NavigationKind::Link;
        case NavigationTypeTyped:
            return NavigationKind::Typed;
        case NavigationTypeFormSubmitted:
            return NavigationKind::FormSubmitted;
        case NavigationTypeBackForward:
            return NavigationKind::BackForward;
        case NavigationTypeReload:
            return NavigationKind::Reload;
        case NavigationTypeRedirect:
            return NavigationKind::Redirect;
        default:
            break;
    }
    return NavigationKind::Other;
}

bool KioskWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const bool accepted = decideNavigation(url, type, isMainFrame);
    // The request interceptor lets a page's own request through only after this.
    if (accepted && isMainFrame) {
        if (auto* interceptor = profile()->findChild<RequestInterceptor*>())
            interceptor->approve(url);
    }
    return accepted;
}

bool KioskWebPage::decideNavigation(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (url.scheme() == u"data" && type == NavigationTypeTyped && ownHtmlPending_ && isMainFrame) {
        ownHtmlPending_ = false;
        return true;
    }
    // Pages cannot open data: addresses at the top level, so a data: entry of
    // this page's history is a page the kiosk wrote or one the check already
    // let through: going back to it or reloading it is not a new address.
    if (url.scheme() == u"data" && isMainFrame &&
        (type == NavigationTypeBackForward || type == NavigationTypeReload))
        return role_ == BrowserRole::Tab;
    // The kiosk's own large pages load without a check, and only when asked for
    // (a reload of the shown one included).
    if (url.scheme() == QLatin1String(WebSchemes::kPageScheme))
        return isMainFrame &&
               url.toString(QUrl::FullyEncoded) == ownPage_.toString(QUrl::FullyEncoded);
    const std::optional<std::string> about = WebSchemes::carriedAddress(url);
    const bool internal = !about && WebSchemes::isEngineInternal(url);
    const bool shown = !about && !internal && WebSchemes::engineLoads(url);
    if (role_ != BrowserRole::Tab) return shown;

    NavigationRequest request;
    request.url = about ? *about : url.toString(QUrl::FullyEncoded).toStdString();
    request.kind = kindOf(type);
    request.isMainFrame = isMainFrame;
    request.userGesture = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    ++navigationDepth_;
    const NavigationDecision decision = events().onBeforeNavigate(request);
    --navigationDepth_;
    // Command and foreign-scheme addresses are the kiosk's to carry out, and
    // the engine's own pages are never shown, whatever the check decided:
    // what the engine cannot show would go to the desktop's opener.
    if (!shown) return false;
    return decision == NavigationDecision::Allow;
}

QWebEnginePage* KioskWebPage::createWindow(WebWindowType) {
    if (role_ != BrowserRole::Tab) return nullptr;
    Browser* browser = events().onNewWindow();
    QWebEnginePage* page = WebBrowser::pageOf(browser);
    if (!page || page->profile() != profile()) return nullptr;
    return page;
}

void KioskWebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    if (scriptDialogs_ == ScriptDialogs::Shown)
        QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool KioskWebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    // "Leave this page?" arrives here too: answering yes keeps every
    // navigation possible while dialogs are silent.
    if (scriptDialogs_ == ScriptDialogs::Shown)
        return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
    return true;
}

bool KioskWebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg,
                                    const QString& defaultValue, QString* result) {
    if (scriptDialogs_ == ScriptDialogs::Shown)
        return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
    return false;
}

void KioskWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                            const QString&) {
    // Page scripts do not write into the kiosk's output.
}

QStringList KioskWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
    return {};
}

}  // namespace paloma
