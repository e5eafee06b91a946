#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace paloma {

// The custom schemes that carry in-page links to the navigation gate which
// the engine would drop before the page could report them: Chromium blocks
// about:X links, and links with schemes it cannot load itself ("mailto:",
// "action:", ...) never become navigations. A script injected into every
// document rewrites them to kiosk-about:X and kiosk-link:ADDRESS.
class WebSchemes {
public:
    static constexpr const char* kAboutScheme = "kiosk-about";
    static constexpr const char* kLinkScheme = "kiosk-link";
    // Generated pages too large for a data: address.
    static constexpr const char* kPageScheme = "kiosk-page";

    // Must run before the QApplication is constructed.
    static void registerSchemes();

    // kiosk-about:X back to about:X and kiosk-link:ADDRESS back to ADDRESS;
    // nothing for any other address.
    static std::optional<std::string> carriedAddress(const QUrl& url);

    // Schemes of Chromium's own pages and tools, never reachable from a tab.
    static bool isEngineInternal(const QUrl& url);

    // Whether the engine shows the address itself. Any other scheme would be
    // handed to the desktop, which the kiosk never allows.
    static bool engineLoads(const QUrl& url);

    // The script that rewrites about: and foreign-scheme links and form
    // actions in every frame, and turns download links into ordinary links
    // the kiosk checks first.
    static QString aboutLinkScript();
};

}  // namespace paloma
