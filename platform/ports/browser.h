#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports/browser_events.h"
#include "platform/ports/geometry.h"

namespace paloma {

// Moving through pages.
class BrowserNavigation {
public:
    virtual ~BrowserNavigation() = default;
    virtual void navigate(const std::string& url) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    virtual bool isBusy() const = 0;
    virtual void clearHistory() = 0;
};

// Reading and writing the shown document.
class BrowserDocument {
public:
    virtual ~BrowserDocument() = default;
    // Shows a page the kiosk generated; `baseUrl` is what url() reports after.
    virtual void setHtml(const std::string& html, const std::string& baseUrl) = 0;
    // Absolute addresses of the links of the shown document (nothing when the
    // document cannot be read).
    virtual std::optional<std::vector<std::string>> links() = 0;
    // Value of the form field with this id or name; nothing when absent.
    virtual std::optional<std::string> fieldValue(const std::string& idOrName) = 0;
    virtual bool setFieldValue(const std::string& idOrName, const std::string& value) = 0;
};

enum class PrintResult { Printed, NotAvailable, Failed };

class BrowserPrinting {
public:
    virtual ~BrowserPrinting() = default;
    virtual bool canPrint() = 0;
    // Prints the page without a dialog.
    virtual PrintResult print() = 0;
};

enum class ScriptDialogs { Shown, Silent };

// The browser as a control on the main window.
class BrowserView {
public:
    virtual ~BrowserView() = default;
    virtual void setGeometry(const TwipsRect& rect) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setFocus() = 0;
    // Gives the page body the focus and sends it a key ("Prior" or "Next").
    virtual void sendPageKey(const std::string& keyName) = 0;
    virtual void setContextMenuEnabled(bool enabled) = 0;
    // Ctrl + key accelerators of the page (key codes as the kiosk numbers them:
    // 'A'..'Z', '0'..'9', 'a'..'z').
    virtual void setCtrlAcceleratorEnabled(int keyCode, bool enabled) = 0;
    virtual void setScriptDialogs(ScriptDialogs mode) = 0;
};

class Browser : public BrowserNavigation,
                public BrowserDocument,
                public BrowserPrinting,
                public BrowserView {
public:
    // The kiosk receives every event of this browser through `events`, which
    // must outlive the browser or be reset first.
    virtual void setEvents(BrowserEvents* events) = 0;
};

enum class BrowserRole {
    Template,  // hidden, never gated
    Tab,       // one per tab, gated
    UrlTest,   // hidden home-page test browser, never gated
};

// Creates browsers of the current user session. All browsers of one session
// share one private profile; startNewSession() throws that profile away with
// everything it stored. Every browser must be destroyed before it is called.
class BrowserFactory {
public:
    virtual ~BrowserFactory() = default;
    virtual std::unique_ptr<Browser> createBrowser(BrowserRole role) = 0;
    virtual void startNewSession() = 0;
};

}  // namespace paloma
