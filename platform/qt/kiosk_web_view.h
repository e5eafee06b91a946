#pragma once

#include <QSet>
#include <QWebEngineView>

namespace paloma {

// The widget of one browser. It keeps the browser's Ctrl-key rules for the
// input filter and offers, when context menus are on, only the entries that
// cannot lead out of the kiosk (no page source, no inspector, no saving).
class KioskWebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit KioskWebView(QWidget* parent = nullptr);

    void setContextMenuEnabled(bool enabled);
    bool contextMenuEnabled() const { return contextMenuEnabled_; }

    // Key codes as the kiosk numbers them ('A'..'Z', '0'..'9', 'a'..'z').
    void setCtrlAcceleratorEnabled(int keyCode, bool enabled);
    bool isCtrlKeyBlocked(int qtKey) const { return blockedCtrlKeys_.contains(qtKey); }

    // The view that `object` belongs to (itself or one of its children).
    static KioskWebView* owning(QObject* object);

Q_SIGNALS:
    void focusEntered();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool contextMenuEnabled_ = false;
    QSet<int> blockedCtrlKeys_;
};

}  // namespace paloma
