/*
 * Registers itself as the desktop address handler for a fixed list of schemes. An address that
 * QDesktopServices would open for one of these schemes reaches this object instead of an outside
 * program, and the object only counts it.
 */
#include "platform/qt/url_handler_sink.h"

#include <QDesktopServices>

namespace paloma {

UrlHandlerSink::UrlHandlerSink(QObject* parent)
    : QObject(parent), schemes_{QStringLiteral("http"),   QStringLiteral("https"),
                                QStringLiteral("file"),   QStringLiteral("ftp"),
                                QStringLiteral("mailto"), QStringLiteral("news"),
                                QStringLiteral("nntp"),   QStringLiteral("tel"),
                                QStringLiteral("sms"),    QStringLiteral("callto"),
                                QStringLiteral("irc"),    QStringLiteral("magnet"),
                                QStringLiteral("ssh"),    QStringLiteral("telnet"),
                                QStringLiteral("smb")} {
    // Qt calls the handler by the slot name given here, which is why openUrl is declared as a
    // slot.
    for (const QString& scheme : schemes_)
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
}

UrlHandlerSink::~UrlHandlerSink() {
    // Each scheme is unregistered on destruction, which hands it back to the desktop's default
    // handling.
    for (const QString& scheme : schemes_)
        QDesktopServices::unsetUrlHandler(scheme);
}

void UrlHandlerSink::openUrl(const QUrl&) {
    // The address itself is discarded; only the count is kept.
    ++swallowed_;
}

}  // namespace paloma
