#pragma once

#include <string>
#include <string_view>

namespace paloma {

// The pages the gate and page completion write into a tab. Every value that
// comes from outside (addresses, typed text, folders) is HTML-escaped.
class GeneratedPages {
public:
    // The kiosk's page for a failed navigation, filled from the template with
    // the status, its text and the address.
    static std::string NavigationError(int status, std::string_view description,
                                       std::string_view url);
    // Shown while a link the gate cannot follow is searched for.
    static std::string Searching();
    // Shown while a name that led nowhere is searched for.
    static std::string SearchingFor(std::string_view text);
    // Shown when a news feed cannot be fetched; its background is news.jpg of
    // the program folder.
    static std::string NewsFeedError(std::string_view programFolder);

    // Replaces every "ERRNO", "ERRDSC" and "ERRURL" of `page` in one pass, so
    // a value that itself holds a placeholder name is never replaced again.
    static std::string FillPlaceholders(std::string_view page, std::string_view number,
                                        std::string_view description, std::string_view url);
};

}  // namespace paloma
