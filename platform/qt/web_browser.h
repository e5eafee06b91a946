#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/ports/browser.h"

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEnginePage;
class QWidget;

namespace paloma {

class KioskWebPage;
class KioskWebView;

// One browser of the kiosk: a web view and its page on the session's profile.
// The view is a child of the host window; geometry comes in twips.
//
// The view and the page are deleted from the event loop, never inside one of
// their own signals, and the profile lives until the page is gone.
class WebBrowser : public Browser {
public:
    WebBrowser(BrowserRole role, std::shared_ptr<QWebEngineProfile> profile, QWidget* host);
    ~WebBrowser() override;

    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    // The engine page behind a browser of this kind, or nullptr.
    static QWebEnginePage* pageOf(Browser* browser);

    void setEvents(BrowserEvents* events) override;

    // BrowserNavigation
    void navigate(const std::string& url) override;
    void goBack() override;
    void goForward() override;
    void stop() override;
    void reload() override;
    std::string url() const override;
    std::string title() const override;
    bool isBusy() const override;
    void clearHistory() override;

    // BrowserDocument
    void setHtml(const std::string& html, const std::string& baseUrl) override;
    std::optional<std::vector<std::string>> links() override;
    std::optional<std::string> fieldValue(const std::string& idOrName) override;
    bool setFieldValue(const std::string& idOrName, const std::string& value) override;

    // BrowserPrinting
    bool canPrint() override;
    PrintResult print() override;

    // BrowserView
    void setGeometry(const TwipsRect& rect) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void setFocus() override;
    void sendPageKey(const std::string& keyName) override;
    void setContextMenuEnabled(bool enabled) override;
    void setCtrlAcceleratorEnabled(int keyCode, bool enabled) override;
    void setScriptDialogs(ScriptDialogs mode) override;

    KioskWebView* view() const { return view_; }
    KioskWebPage* page() const { return page_; }

private:
    void connectPage();
    // Runs a script in the kiosk's own script world and waits a bounded time
    // for its result; an invalid value when it did not answer.
    QVariant runScript(const QString& script, int timeoutMs = 3000);
    // Defers `action` while the page's navigation check runs.
    template <typename F>
    void whenOutsideNavigationCheck(F action);

    // The address the kiosk sees for what the engine shows: its own large
    // pages report the base address they were given.
    QUrl shownAddress(const QUrl& engineUrl) const;
    // A page the kiosk writes is shown before a navigation asked for right
    // after it starts, as a written document would be: the load waits for
    // the written page's own load to end (bounded by a timer).
    void startWritingPage(const std::function<void()>& write);
    void trackWrittenPage(const QWebEngineLoadingInfo& info);
    void finishWritingPage();
    void load(const QUrl& address);
    class GeneratedPageHandler* pageHandler() const;

    BrowserRole role_;
    QString name_;
    QUrl largePage_;
    QUrl largePageBase_;
    std::shared_ptr<QWebEngineProfile> profile_;
    KioskWebPage* page_ = nullptr;
    KioskWebView* view_ = nullptr;
    BrowserEvents* events_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool loading_ = false;
    enum class WrittenPage { None, Requested, Loading };
    WrittenPage writtenPage_ = WrittenPage::None;
    quint64 writeSerial_ = 0;
    std::optional<QUrl> loadAfterWrite_;
};

}  // namespace paloma
