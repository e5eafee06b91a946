/*
 * Builds the browser widget. Context menus start off and can be switched on; when on, the standard
 * menu is shown with its saving, source and inspector entries removed. Per-key Ctrl blocks are
 * stored as Qt key codes for the input filter to query through isCtrlKeyBlocked, and owning maps
 * any child object back to its view.
 */
#include "platform/qt/kiosk_web_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEnginePage>
#include <array>

namespace paloma {
namespace {

int qtKeyFor(int keyCode) {
    // Upper and lower case give the same Qt key: both 'c' and 'C' give Qt::Key_A + 2, which is
    // Qt::Key_C.
    if (keyCode >= 'A' && keyCode <= 'Z') return Qt::Key_A + (keyCode - 'A');
    if (keyCode >= 'a' && keyCode <= 'z') return Qt::Key_A + (keyCode - 'a');
    if (keyCode >= '0' && keyCode <= '9') return Qt::Key_0 + (keyCode - '0');
    // Any other code gives 0, which setCtrlAcceleratorEnabled ignores.
    return 0;
}

bool isSafeMenuAction(const QWebEnginePage* page, const QAction* action) {
    static constexpr std::array kUnsafe = {
        QWebEnginePage::ViewSource,
        QWebEnginePage::InspectElement,
        QWebEnginePage::SavePage,
        QWebEnginePage::DownloadLinkToDisk,
        QWebEnginePage::DownloadImageToDisk,
        QWebEnginePage::DownloadMediaToDisk,
    };
    for (QWebEnginePage::WebAction unsafe : kUnsafe) {
        // The check compares pointers, so it only works against the page's own action objects.
        if (page->action(unsafe) == action) return false;
    }
    return true;
}

}  // namespace

KioskWebView::KioskWebView(QWidget* parent) : QWebEngineView(parent) {
    // This matches contextMenuEnabled_ starting as false.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Dropping a file or link on the page must not navigate anywhere.
    setAcceptDrops(false);
}

void KioskWebView::setContextMenuEnabled(bool enabled) {
    contextMenuEnabled_ = enabled;
    setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void KioskWebView::setCtrlAcceleratorEnabled(int keyCode, bool enabled) {
    const int key = qtKeyFor(keyCode);
    if (key == 0) return;
    if (enabled)
        blockedCtrlKeys_.remove(key);
    else
        blockedCtrlKeys_.insert(key);
}

// WORKAROUND: see WebInputFilter::eventFilter (UBSan vptr check on the
// engine's classes with hidden type information).
__attribute__((no_sanitize("vptr"))) KioskWebView* KioskWebView::owning(QObject* object) {
    // Walks up through the parents, because events reach inner engine widgets rather than the view
    // itself.
    for (QObject* node = object; node; node = node->parent()) {
        if (auto* view = qobject_cast<KioskWebView*>(node)) return view;
    }
    return nullptr;
}

void KioskWebView::contextMenuEvent(QContextMenuEvent* event) {
    if (!contextMenuEnabled_) {
        // Accepting the event keeps it from going on to a parent widget.
        event->accept();
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // actions() returns a copy of the list, so removing entries while looping is fine.
    for (QAction* action : menu->actions()) {
        if (!isSafeMenuAction(page(), action)) menu->removeAction(action);
    }
    // The menu deletes itself once it closes, so popup leaks nothing.
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->popup(event->globalPos());
}

}  // namespace paloma
