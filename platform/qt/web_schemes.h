#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace paloma {

// The custom scheme that carries in-page "about:" links to the navigation
// gate: Chromium blocks about:X links before the page could report them, so a
// script injected into every document rewrites them to kiosk-about:X.
class WebSchemes {
public:
    static constexpr const char* kAboutScheme = "kiosk-about";
    // Generated pages too large for a data: address.
    static constexpr const char* kPageScheme = "kiosk-page";

    // Must run before the QApplication is constructed.
    static void registerSchemes();

    // kiosk-about:X back to about:X; nothing for any other address.
    static std::optional<std::string> aboutAddress(const QUrl& url);

    // Schemes of Chromium's own pages and tools, never reachable from a tab.
    static bool isEngineInternal(const QUrl& url);

    // The script that rewrites about: links and form actions in every frame,
    // and turns download links into ordinary links the kiosk checks first.
    static QString aboutLinkScript();
};

}  // namespace paloma
