/*
 * Implements the Browser port on a Qt WebEngine page and view: navigation, written HTML, scripts
 * in the application world, form fields, printing, geometry and keys. Engine signals are
 * translated into BrowserEvents calls. The shared alive_ flag is checked between calls because any
 * event handler may destroy this browser. Loads requested while the page's navigation check is
 * running are deferred to the next loop pass. A load requested while a written page is still being
 * set is held until that page finishes or a time bound passes. Pages too large for a data: address
 * are served from the kiosk's own scheme, and the address shown for them is mapped back to their
 * base.
 */
#include "platform/qt/web_browser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QKeyEvent>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "platform/qt/engine_error_status.h"
#include "platform/qt/generated_page_handler.h"
#include "platform/qt/kiosk_web_page.h"
#include "platform/qt/kiosk_web_view.h"
#include "platform/qt/twips_converter.h"
#include "platform/qt/web_schemes.h"

namespace paloma {
namespace {

// Finished loads report this progress, below every real value.
constexpr int kProgressDone = -1;

// The longest a load waits for a written page to finish loading first.
constexpr int kWrittenPageBoundMs = 5000;

// Generated pages up to this size go as data: addresses, which the engine
// limits to 2 MiB once percent-encoded (up to three bytes for one).
constexpr qsizetype kDataAddressBudget = 600 * 1024;

// `html` with a <base> element, so that relative links of a page served
// from the kiosk's own scheme resolve against the address it stands for.
QByteArray withBase(const QByteArray& html, const QUrl& base) {
    QByteArray href = base.toEncoded();
    href.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
    const QByteArray element = "<base href=\"" + href + "\">";
    // The search runs on a lowered copy to match <HEAD> as well; offsets still line up because
    // lowering keeps the byte length.
    const qsizetype head = html.toLower().indexOf("<head");
    // Without a <head tag, or without a '>' closing it, the base element goes in front of the
    // whole document.
    if (head < 0) return element + html;
    const qsizetype close = html.indexOf('>', head);
    if (close < 0) return element + html;
    QByteArray result = html;
    // Inserted just after the opening head tag, so it precedes everything inside the head.
    result.insert(close + 1, element);
    return result;
}

QString jsonLiteral(const std::string& text) {
    // A JSON array holding the one string gives a correctly escaped literal.
    const QByteArray array =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    // For the text a"b the array prints as ["a\"b"], and dropping its first and last characters
    // leaves "a\"b", a quoted script string.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// HTTP status codes stay Http, the transport-level domains listed become Network, and any other
// domain becomes Other.
EngineErrorStatus::Domain domainOf(QWebEngineLoadingInfo::ErrorDomain domain) {
    switch (domain) {
        case QWebEngineLoadingInfo::HttpStatusCodeDomain:
            return EngineErrorStatus::Domain::Http;
        case QWebEngineLoadingInfo::ConnectionErrorDomain:
        case QWebEngineLoadingInfo::CertificateErrorDomain:
        case QWebEngineLoadingInfo::InternalErrorDomain:
        case QWebEngineLoadingInfo::HttpErrorDomain:
        case QWebEngineLoadingInfo::FtpErrorDomain:
        case QWebEngineLoadingInfo::DnsErrorDomain:
            return EngineErrorStatus::Domain::Network;
        default:
            break;
    }
    return EngineErrorStatus::Domain::Other;
}

}  // namespace

WebBrowser::WebBrowser(BrowserRole role, std::shared_ptr<QWebEngineProfile> profile, QWidget* host)
    : role_(role), profile_(std::move(profile)) {
    // A process-wide counter gives each browser a distinct name, which is its key with the
    // generated page handler.
    static quint64 browsers = 0;
    name_ = QString::number(++browsers);
    // The page has no parent; the destructor schedules its deletion.
    page_ = new KioskWebPage(profile_.get(), role);
    view_ = new KioskWebView(host);
    // The view starts hidden; setVisible only ever shows it for a tab.
    view_->hide();
    view_->setPage(page_);
    connectPage();
}

WebBrowser::~WebBrowser() {
    *alive_ = false;
    // With alive_ cleared first, every queued action and any loading handler still on the stack
    // skips its remaining events; the stored large page is then released under this browser's
    // name.
    if (GeneratedPageHandler* handler = pageHandler()) handler->forget(name_);
    // Events and signals are cut before Stop, so stopping cannot call back into a browser that is
    // being destroyed.
    page_->setEvents(nullptr);
    QObject::disconnect(page_, nullptr, nullptr, nullptr);
    QObject::disconnect(view_, &KioskWebView::focusEntered, nullptr, nullptr);
    page_->triggerAction(QWebEnginePage::Stop);
    view_->hide();
    // The profile is released only once the page is gone.
    QObject::connect(page_, &QObject::destroyed, [keep = profile_] {});
    // The view and page are deleted later by the event loop rather than here, so they outlive the
    // current call stack.
    view_->deleteLater();
    page_->deleteLater();
}

GeneratedPageHandler* WebBrowser::pageHandler() const {
    const QWebEngineUrlSchemeHandler* handler =
        profile_->urlSchemeHandler(QByteArray(WebSchemes::kPageScheme));
    // Null when the profile has no handler for the page scheme, or when that handler is not a
    // GeneratedPageHandler.
    return const_cast<GeneratedPageHandler*>(qobject_cast<const GeneratedPageHandler*>(handler));
}

// Only the one stored large page is mapped, to the base it was written for; every other address
// passes through unchanged.
QUrl WebBrowser::shownAddress(const QUrl& engineUrl) const {
    if (!largePage_.isEmpty() &&
        engineUrl.toString(QUrl::FullyEncoded) == largePage_.toString(QUrl::FullyEncoded))
        return largePageBase_;
    return engineUrl;
}

QWebEnginePage* WebBrowser::pageOf(Browser* browser) {
    auto* web = dynamic_cast<WebBrowser*>(browser);
    // Null for any Browser that is not a WebBrowser.
    return web ? web->page_ : nullptr;
}

void WebBrowser::setEvents(BrowserEvents* events) {
    // Stored both here and on the page; the signal handlers read the events back from the page.
    events_ = events;
    page_->setEvents(events);
}

void WebBrowser::connectPage() {
    // Each handler captures its own copy of alive_, so it can tell after any event call whether
    // the browser still exists; page_ as the context ends each connection together with the page.
    const std::shared_ptr<bool> alive = alive_;
    QObject::connect(
        page_, &QWebEnginePage::loadingChanged, page_,
        [this, alive](const QWebEngineLoadingInfo& info) {
            BrowserEvents& events = page_->events();
            const std::string address =
                shownAddress(info.url()).toString(QUrl::FullyEncoded).toStdString();
            // Runs before any event is sent, so the written-page state sees every transition,
            // whatever the handlers do afterwards.
            trackWrittenPage(info);
            switch (info.status()) {
                case QWebEngineLoadingInfo::LoadStartedStatus:
                    loading_ = true;
                    events.onDownloadBegin();
                    // onDownloadBegin is the last call in this case, so no alive check is needed
                    // after it.
                    return;
                case QWebEngineLoadingInfo::LoadStoppedStatus:
                    loading_ = false;
                    // Progress -1 out of 100 tells listeners the load has ended; the first event
                    // needs no check, and each later one does because any handler may destroy the
                    // browser.
                    events.onProgressChanged(kProgressDone, 100);
                    if (*alive) events.onDownloadComplete();
                    return;
                case QWebEngineLoadingInfo::LoadSucceededStatus:
                    loading_ = false;
                    events.onProgressChanged(kProgressDone, 100);
                    if (*alive) events.onDownloadComplete();
                    // The lock level is 1 for an https page and 0 otherwise.
                    if (*alive) events.onSecureLockChanged(info.url().scheme() == u"https" ? 1 : 0);
                    if (*alive) events.onNavigateComplete(address);
                    if (*alive) events.onDocumentComplete(address, true);
                    return;
                case QWebEngineLoadingInfo::LoadFailedStatus: {
                    loading_ = false;
                    events.onProgressChanged(kProgressDone, 100);
                    if (*alive) events.onDownloadComplete();
                    const std::int32_t status = EngineErrorStatus::fromEngine(
                        domainOf(info.errorDomain()), info.errorCode());
                    // A converted status of 0 is not reported as a navigation error.
                    if (*alive && status != 0) events.onNavigateError(address, status, true);
                    return;
                }
            }
        });
    QObject::connect(page_, &QWebEnginePage::loadProgress, page_,
                     [this](int progress) { page_->events().onProgressChanged(progress, 100); });
    QObject::connect(page_, &QWebEnginePage::titleChanged, page_, [this](const QString& title) {
        page_->events().onTitleChanged(title.toStdString());
    });
    QObject::connect(page_, &QWebEnginePage::windowCloseRequested, page_,
                     [this] { page_->events().onWindowClosing(); });
    QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, page_,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                         // A renderer exit ends any load in progress; only an abnormal exit is
                         // reported as onRendererGone.
                         loading_ = false;
                         if (status != QWebEnginePage::NormalTerminationStatus)
                             page_->events().onRendererGone();
                     });
    // Focus entering the view is passed on as onFocus.
    QObject::connect(view_, &KioskWebView::focusEntered, page_,
                     [this] { page_->events().onFocus(); });
}

// Runs action at once, or on the next loop pass when the page is inside its navigation check.
template <typename F>
void WebBrowser::whenOutsideNavigationCheck(F action) {
    if (!page_->insideNavigationCheck()) {
        action();
        return;
    }
    // Loading from inside acceptNavigationRequest would re-enter the engine.
    const std::shared_ptr<bool> alive = alive_;
    // Queued with page_ as context and guarded by alive, so the action is dropped if either is
    // gone by then.
    QTimer::singleShot(0, page_, [alive, action] {
        if (*alive) action();
    });
}

void WebBrowser::navigate(const std::string& url) {
    // TolerantMode accepts common input mistakes, such as unencoded spaces.
    QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::TolerantMode);
    // A typed host name without a scheme ("example.org/page") is a web
    // address, as users expect from an address bar; the engine alone would
    // take it for a relative path and show nothing.
    if (address.scheme().isEmpty() && !url.empty()) {
        address = QUrl::fromUserInput(QString::fromStdString(url));
    }
    if (WebSchemes::isEngineInternal(address) ||
        (!address.scheme().isEmpty() && !WebSchemes::engineLoads(address))) {
        // The engine would never report these loads: about: commands, the
        // engine's own pages and addresses it cannot show ("mailto:",
        // "action:") go to the navigation check as typed addresses and are
        // never loaded.
        if (role_ != BrowserRole::Tab) return;
        // Only a tab passes such an address on; other roles drop it. The request goes out as Typed
        // and as a user gesture.
        NavigationRequest request;
        request.url = url;
        request.kind = NavigationKind::Typed;
        request.userGesture = true;
        // request is captured by value because the call may be deferred past this function.
        whenOutsideNavigationCheck([this, request] { page_->events().onBeforeNavigate(request); });
        return;
    }
    whenOutsideNavigationCheck([this, address] { load(address); });
}

void WebBrowser::load(const QUrl& address) {
    // While a written page is in progress, only the newest address is kept, and it loads once the
    // write ends.
    if (writtenPage_ != WrittenPage::None) {
        loadAfterWrite_ = address;
        return;
    }
    page_->forgetOwnHtml();
    page_->load(address);
}

void WebBrowser::startWritingPage(const std::function<void()>& write) {
    // A new serial marks this write, so a timeout or finish queued by an earlier write is ignored;
    // any load held for an earlier write is dropped.
    writtenPage_ = WrittenPage::Requested;
    loadAfterWrite_.reset();
    const quint64 serial = ++writeSerial_;
    // write runs before this function returns, which is why callers may capture their data by
    // reference.
    write();
    const std::shared_ptr<bool> alive = alive_;
    // If the engine never reports the written page's load, this bound ends the write after 5 s, so
    // a held load still happens.
    QTimer::singleShot(kWrittenPageBoundMs, page_, [this, alive, serial] {
        if (*alive && serial == writeSerial_ && writtenPage_ != WrittenPage::None)
            finishWritingPage();
    });
}

void WebBrowser::trackWrittenPage(const QWebEngineLoadingInfo& info) {
    // Requested turns into Loading only on a start under data: or the page scheme; after that, any
    // non-start event schedules the finish.
    if (writtenPage_ == WrittenPage::None) return;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // The written page starts under its data: or kiosk-page address; the
        // end of an earlier load seen before that start is not its end.
        const QString scheme = info.url().scheme();
        if (scheme == u"data" || scheme == QLatin1String(WebSchemes::kPageScheme))
            writtenPage_ = WrittenPage::Loading;
        return;
    }
    if (writtenPage_ != WrittenPage::Loading) return;
    const std::shared_ptr<bool> alive = alive_;
    // The finish is queued instead of run here, so a held load starts only after the current
    // loading signal has been handled; a newer write's serial cancels it.
    QTimer::singleShot(0, page_, [this, alive, serial = writeSerial_] {
        if (*alive && serial == writeSerial_) finishWritingPage();
    });
}

void WebBrowser::finishWritingPage() {
    // The state is cleared before load(), so the held address loads at once instead of being held
    // again; bumping the serial cancels the pending timeout.
    writtenPage_ = WrittenPage::None;
    ++writeSerial_;
    std::optional<QUrl> next = std::move(loadAfterWrite_);
    loadAfterWrite_.reset();
    if (next) load(*next);
}

void WebBrowser::goBack() {
    page_->triggerAction(QWebEnginePage::Back);
}

void WebBrowser::goForward() {
    page_->triggerAction(QWebEnginePage::Forward);
}

void WebBrowser::stop() {
    page_->triggerAction(QWebEnginePage::Stop);
}

void WebBrowser::reload() {
    page_->triggerAction(QWebEnginePage::Reload);
}

std::string WebBrowser::url() const {
    // While the large written page is shown, this reports its base address instead of the
    // kiosk-scheme address.
    return shownAddress(page_->url()).toString(QUrl::FullyEncoded).toStdString();
}

std::string WebBrowser::title() const {
    return page_->title().toStdString();
}

bool WebBrowser::isBusy() const {
    // True from a load start until that load stops, succeeds or fails, or the renderer exits.
    return loading_;
}

void WebBrowser::clearHistory() {
    page_->history()->clear();
}

void WebBrowser::setHtml(const std::string& html, const std::string& baseUrl) {
    const QString text = QString::fromStdString(html);
    const QUrl base = QUrl::fromEncoded(QByteArray::fromStdString(baseUrl), QUrl::TolerantMode);
    // The size is counted in UTF-16 units of the QString. Up to this budget the page goes through
    // setHtml, and above it through the generated page handler.
    if (text.size() <= kDataAddressBudget) {
        whenOutsideNavigationCheck([this, text, base] {
            startWritingPage([this, &text, &base] {
                page_->expectOwnHtml();
                page_->setHtml(text, base);
            });
        });
        return;
    }
    GeneratedPageHandler* handler = pageHandler();
    // Without a generated page handler on the profile, a large page is not shown.
    if (!handler) return;
    // The stored HTML gets a <base>, because it is served from the kiosk's address and not from
    // the base; largePage_ and largePageBase_ let url() and the events show the base.
    const QUrl address = handler->store(name_, withBase(text.toUtf8(), base));
    largePage_ = address;
    largePageBase_ = base;
    whenOutsideNavigationCheck([this, address] {
        startWritingPage([this, &address] {
            page_->expectOwnPage(address);
            page_->load(address);
        });
    });
}

QVariant WebBrowser::runScript(const QString& script, int timeoutMs) {
    // The answer is shared because the callback may run after this function has timed out and
    // returned.
    struct Answer {
        bool done = false;
        QVariant value;
        QEventLoop loop;
    };
    auto answer = std::make_shared<Answer>();
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                         [answer](const QVariant& value) {
                             answer->done = true;
                             answer->value = value;
                             answer->loop.quit();
                         });
    // The check covers a callback that has already run; usually the result only arrives through
    // the event loop.
    if (!answer->done) {
        QTimer::singleShot(timeoutMs, &answer->loop, &QEventLoop::quit);
        // A nested loop waits for the result or the timeout; user input is held back meanwhile,
        // but other events still run.
        answer->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A timeout gives an invalid QVariant, which the callers read as no answer.
    return answer->done ? answer->value : QVariant();
}

std::optional<std::vector<std::string>> WebBrowser::links() {
    const QVariant value = runScript(QStringLiteral(
        "Array.prototype.map.call(document.links, function (a) { return a.href; })"));
    // An invalid or non-list answer gives nullopt; an empty vector means a page without links.
    if (!value.isValid() || !value.canConvert<QVariantList>()) return std::nullopt;
    std::vector<std::string> result;
    for (const QVariant& link : value.toList())
        result.push_back(link.toString().toStdString());
    return result;
}

std::optional<std::string> WebBrowser::fieldValue(const std::string& idOrName) {
    // The name goes in as a JSON string literal, so quotes or backslashes cannot break out of the
    // script. An id match wins over a name; a checkbox or radio reports '1' or '0'.
    const QVariant value = runScript(QStringLiteral(R"JS((function (n) {
  var e = document.getElementById(n) || document.getElementsByName(n)[0];
  if (!e) return {found: false};
  if (e.type === 'checkbox' || e.type === 'radio') return {found: true, value: e.checked ? '1' : '0'};
  return {found: true, value: String(e.value === undefined ? '' : e.value)};
})(%1))JS")
                                         .arg(jsonLiteral(idOrName)));
    const QVariantMap map = value.toMap();
    // A timeout or non-object answer gives an empty map, which is read as not found.
    if (!map.value(QStringLiteral("found")).toBool()) return std::nullopt;
    return map.value(QStringLiteral("value")).toString().toStdString();
}

bool WebBrowser::setFieldValue(const std::string& idOrName, const std::string& value) {
    // For a checkbox or radio, '', '0' and 'false' in any case uncheck and anything else checks.
    // Input and change events fire so the page's own handlers see the edit. The result is false
    // when no element matches or the script times out.
    const QVariant done = runScript(QStringLiteral(R"JS((function (n, v) {
  var e = document.getElementById(n) || document.getElementsByName(n)[0];
  if (!e) return false;
  if (e.type === 'checkbox' || e.type === 'radio')
    e.checked = !(v === '' || v === '0' || v.toLowerCase() === 'false');
  else
    e.value = v;
  e.dispatchEvent(new Event('input', {bubbles: true}));
  e.dispatchEvent(new Event('change', {bubbles: true}));
  return true;
})(%1, %2))JS")
                                        .arg(jsonLiteral(idOrName), jsonLiteral(value)));
    return done.toBool();
}

bool WebBrowser::canPrint() {
    // Printing needs a finished load and some address.
    return !loading_ && !page_->url().isEmpty();
}

PrintResult WebBrowser::print() {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // Without a default printer nothing is attempted.
    if (printerInfo.isNull()) return PrintResult::NotAvailable;
    QPrinter printer(printerInfo);
    struct Outcome {
        bool done = false;
        bool ok = false;
        QEventLoop loop;
    };
    auto outcome = std::make_shared<Outcome>();
    const QMetaObject::Connection finished =
        QObject::connect(view_, &QWebEngineView::printFinished, [outcome](bool ok) {
            outcome->done = true;
            outcome->ok = ok;
            outcome->loop.quit();
        });
    view_->print(&printer);
    if (!outcome->done) {
        // Waits at most 60 s; a timeout leaves ok false, which is reported as Failed.
        QTimer::singleShot(60000, &outcome->loop, &QEventLoop::quit);
        outcome->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Disconnected so that a later finish signal no longer reaches this call's outcome.
    QObject::disconnect(finished);
    return outcome->ok ? PrintResult::Printed : PrintResult::Failed;
}

void WebBrowser::setGeometry(const TwipsRect& rect) {
    // The resolution is read from the view's current screen on every call.
    view_->setGeometry(TwipsConverter::forWidget(view_).toPixels(rect));
}

void WebBrowser::setVisible(bool visible) {
    if (role_ != BrowserRole::Tab && visible) return;  // hidden browsers stay hidden
    view_->setVisible(visible);
}

bool WebBrowser::isVisible() const {
    return view_->isVisible();
}

void WebBrowser::setFocus() {
    view_->setFocus(Qt::OtherFocusReason);
}

void WebBrowser::sendPageKey(const std::string& keyName) {
    // Only Prior and Next map to keys; any other name does nothing.
    const int key = keyName == "Prior" ? Qt::Key_PageUp : keyName == "Next" ? Qt::Key_PageDown : 0;
    if (key == 0) return;
    // The focused element is blurred and the body is focused, so the key goes to the document body
    // instead of a focused field.
    page_->runJavaScript(
        QStringLiteral(
            "if (document.activeElement) document.activeElement.blur();"
            "if (document.body) { document.body.tabIndex = -1; document.body.focus(); }"),
        QWebEngineScript::ApplicationWorld);
    view_->setFocus(Qt::OtherFocusReason);
    // Key events go to the focus proxy when the view has one, since that is where its focus sits.
    QWidget* target = view_->focusProxy() ? view_->focusProxy() : view_;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // A press followed by a release, sent synchronously as one keystroke.
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void WebBrowser::setContextMenuEnabled(bool enabled) {
    view_->setContextMenuEnabled(enabled);
}

void WebBrowser::setCtrlAcceleratorEnabled(int keyCode, bool enabled) {
    view_->setCtrlAcceleratorEnabled(keyCode, enabled);
}

void WebBrowser::setScriptDialogs(ScriptDialogs mode) {
    page_->setScriptDialogs(mode);
}

}  // namespace paloma
