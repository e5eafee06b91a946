#include "platform/qt/web_input_filter.h"

#include <QKeyEvent>

#include "platform/qt/kiosk_web_view.h"

namespace paloma {

// WORKAROUND: the engine's internal window and widget classes have hidden type
// information, so UBSan's vptr check reports every member call on them as a
// bad type. The calls here only read QObject's own members.
__attribute__((no_sanitize("vptr"))) bool WebInputFilter::eventFilter(QObject* watched,
                                                                      QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (!watched->isWidgetType()) return false;
        if (KioskWebView* view = KioskWebView::owning(watched)) {
            // Only the view's render widget: focus moving inside the view is not news.
            if (watched != view) Q_EMIT view->focusEntered();
        }
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier)) return false;
    KioskWebView* view = KioskWebView::owning(watched);
    if (!view || !view->isCtrlKeyBlocked(key->key())) return false;
    event->accept();
    return true;
}

}  // namespace paloma
