/*
 * Registers the kiosk's custom schemes with the engine and sorts addresses by scheme. The script
 * from aboutLinkScript rewrites about: and foreign-scheme links into kiosk-about: and kiosk-link:
 * addresses. carriedAddress turns those back into the text they carry. engineLoads and
 * isEngineInternal decide from the scheme alone whether the engine shows an address or it is one
 * of Chromium's own.
 */
#include "platform/qt/web_schemes.h"

#include <QWebEngineUrlScheme>
#include <array>

namespace paloma {

void WebSchemes::registerSchemes() {
    QWebEngineUrlScheme scheme(kAboutScheme);
    // Path syntax keeps "kiosk-about:apply?x=1" as it is.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // No local flags: pages from the web must be able to follow these links.
    scheme.setFlags({});
    QWebEngineUrlScheme::registerScheme(scheme);

    QWebEngineUrlScheme links(kLinkScheme);
    links.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    links.setFlags({});
    QWebEngineUrlScheme::registerScheme(links);

    // Unlike the two carrier schemes, flags are left at the engine's defaults here.
    QWebEngineUrlScheme pages(kPageScheme);
    pages.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(pages);
}

std::optional<std::string> WebSchemes::carriedAddress(const QUrl& url) {
    const QString scheme = url.scheme();
    // Both checks ignore case, so "KIOSK-LINK:x" is carried just like "kiosk-link:x".
    const bool about = scheme.compare(QLatin1String(kAboutScheme), Qt::CaseInsensitive) == 0;
    const bool link = scheme.compare(QLatin1String(kLinkScheme), Qt::CaseInsensitive) == 0;
    if (!about && !link) return std::nullopt;
    // Everything after the first colon is kept in its encoded form. For example,
    // "kiosk-about:apply?x=1" gives "about:apply?x=1", and "kiosk-link:mailto:x" gives "mailto:x".
    const QString text = url.toString(QUrl::FullyEncoded);
    const std::string rest = text.mid(text.indexOf(u':') + 1).toStdString();
    return about ? "about:" + rest : rest;
}

bool WebSchemes::engineLoads(const QUrl& url) {
    static const std::array<const char*, 8> kShown = {"http", "https", "file",       "data",
                                                      "blob", "about", "filesystem", kPageScheme};
    // Lowercasing lets "HTTPS" match the lowercase entries.
    const QString scheme = url.scheme().toLower();
    for (const char* shown : kShown) {
        if (scheme == QLatin1String(shown)) return true;
    }
    return false;
}

bool WebSchemes::isEngineInternal(const QUrl& url) {
    static const std::array<const char*, 9> kInternal = {
        "chrome",        "chrome-devtools",  "devtools",     "view-source", "chrome-extension",
        "chrome-search", "chrome-untrusted", "chrome-error", "qrc"};
    const QString scheme = url.scheme().toLower();
    for (const char* internal : kInternal) {
        if (scheme == QLatin1String(internal)) return true;
    }
    // Only the two empty documents of the about: scheme are pages; every other
    // about: address is a command of the kiosk or an engine page.
    if (scheme == u"about") {
        // The path is lowercased and excludes the query, so "about:BLANK" and "about:blank?x" both
        // count as pages and give false, while "about:config" gives true.
        const QString path = url.path().toLower();
        return path != u"blank" && path != u"srcdoc";
    }
    return false;
}

// In the capture phase, the script rewrites the href or action before navigation starts.
// "about:settings" becomes "kiosk-about:settings" and "mailto:x" becomes "kiosk-link:mailto:x",
// while "about:blank" and "https:" links stay as they are. An about: form action loses its query
// and switches to GET.
QString WebSchemes::aboutLinkScript() {
    return QStringLiteral(R"JS(
(function () {
  'use strict';
  var target = 'kiosk-about:';
  var carrier = 'kiosk-link:';
  // Schemes the engine navigates to itself; every other one is carried.
  var shown = /^(https?|file|data|blob|filesystem|javascript|about|kiosk-about|kiosk-link|kiosk-page)$/i;
  function foreign(text) {
    if (typeof text !== 'string') return null;
    var t = text.trim();
    var scheme = /^([a-z][a-z0-9+.-]*):/i.exec(t);
    if (!scheme || shown.test(scheme[1])) return null;
    return t;
  }
  function command(text) {
    if (typeof text !== 'string') return null;
    var t = text.trim();
    if (!/^about:/i.test(t)) return null;
    var rest = t.slice(6);
    if (/^(blank|srcdoc)([?#]|$)/i.test(rest)) return null;
    return rest;
  }
  document.addEventListener('click', function (event) {
    var node = event.target;
    while (node && !(node.tagName && /^(a|area)$/i.test(node.tagName) && node.hasAttribute('href')))
      node = node.parentNode;
    if (!node) return;
    // A download link would fetch its file without asking the kiosk first;
    // as an ordinary link it is checked like every navigation.
    if (node.hasAttribute('download')) node.removeAttribute('download');
    var rest = command(node.getAttribute('href'));
    if (rest !== null) {
      node.setAttribute('href', target + rest);
      return;
    }
    var address = foreign(node.getAttribute('href'));
    if (address !== null) node.setAttribute('href', carrier + address);
  }, true);
  document.addEventListener('submit', function (event) {
    var form = event.target;
    if (!form || !form.getAttribute) return;
    var rest = command(form.getAttribute('action'));
    if (rest === null) {
      var address = foreign(form.getAttribute('action'));
      if (address !== null) form.setAttribute('action', carrier + address);
      return;
    }
    // The fields travel as the query of the address, where the gate reads them.
    form.setAttribute('action', target + rest.split('?')[0]);
    form.setAttribute('method', 'get');
  }, true);
})();
)JS");
}

}  // namespace paloma
