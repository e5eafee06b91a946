#pragma once

#include <string>
#include <string_view>

namespace paloma {

// Pages the shell writes into a tab itself. Every outside value is escaped.
class KioskErrorPage {
public:
    static constexpr const char* kRendererGoneTitle = "Page Stopped";

    // Shown in a tab whose page process ended unexpectedly.
    static std::string rendererGone(const std::string& url, const std::string& pageTitle);

    static std::string escapeHtml(std::string_view text);
};

}  // namespace paloma
