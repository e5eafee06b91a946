/*
 * Builds the HTML pages that the gate and page completion write into a tab. The navigation error
 * page is a fixed template whose three placeholder words are replaced in a single left-to-right
 * scan. The other pages are short fixed strings around one value that passes through
 * KioskErrorPage::escapeHtml.
 */
#include "kiosk/gate/generated_pages.h"

#include <array>

#include "kiosk/shell/kiosk_error_page.h"

namespace paloma {

namespace {

// Contains ERRNO, ERRDSC and ERRURL once each; FillPlaceholders finds them by exact,
// case-sensitive comparison.
constexpr std::string_view kNavigationErrorTemplate =
    "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Navigation Error</title>\n</head>\n"
    "<body bgcolor=\"#FFFFFF\">\n"
    "<font face=\"Arial\">\n"
    "<h1>Navigation Error</h1>\n"
    "<p><b>An error has occured that prevents this page being displayed.</b></p>\n"
    "<p>The error repported was:<br>\n"
    "<font color=\"#FF0000\"><b>ERRNO : ERRDSC</b></font></p>\n"
    "<p>The error was caused by URL:<br>\n"
    "<font color=\"#FF0000\"><b>ERRURL</b></font></p>\n"
    "</font>\n</body>\n</html>\n";

std::string fileUrl(std::string_view folder, std::string_view name) {
    std::string url = "file://";
    url += folder;
    if (url.back() != '/') url += '/';
    url += name;
    return url;
}

}  // namespace

std::string GeneratedPages::FillPlaceholders(std::string_view page, std::string_view number,
                                             std::string_view description, std::string_view url) {
    struct Placeholder {
        std::string_view name;
        std::string_view value;
    };
    const std::array<Placeholder, 3> placeholders{
        {{"ERRNO", number}, {"ERRDSC", description}, {"ERRURL", url}}};
    std::string filled;
    // Only a size guess; the string still grows if the values are longer or appear more than once.
    filled.reserve(page.size() + number.size() + description.size() + url.size());
    std::size_t at = 0;
    // At each position the three names are tried in turn, and none is a prefix of another, so the
    // order does not change the result. With number "404" and description "Not Found", "ERRNO :
    // ERRDSC" becomes "404 : Not Found".
    while (at < page.size()) {
        bool replaced = false;
        for (const Placeholder& placeholder : placeholders) {
            if (page.substr(at, placeholder.name.size()) != placeholder.name) continue;
            filled += placeholder.value;
            at += placeholder.name.size();
            replaced = true;
            break;
        }
        // Text that starts no placeholder is copied one byte at a time.
        if (replaced) continue;
        filled += page[at];
        ++at;
    }
    return filled;
}

std::string GeneratedPages::NavigationError(int status, std::string_view description,
                                            std::string_view url) {
    // The status is written in decimal and needs no escaping; the text and the address are escaped
    // before filling.
    return FillPlaceholders(kNavigationErrorTemplate, std::to_string(status),
                            KioskErrorPage::escapeHtml(description),
                            KioskErrorPage::escapeHtml(url));
}

std::string GeneratedPages::Searching() {
    return "<html><head><meta charset=\"utf-8\"></head><body>Searching...</body></html>";
}

std::string GeneratedPages::SearchingFor(std::string_view text) {
    return "<html><head><meta charset=\"utf-8\"></head><body>Searching for &quot;" +
           KioskErrorPage::escapeHtml(text) + "&quot;...</body></html>";
}

std::string GeneratedPages::NewsFeedError(std::string_view programFolder) {
    return "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>News Feed Error</title>\n</head>\n"
           "<body background=\"" +
           KioskErrorPage::escapeHtml(fileUrl(programFolder, "news.jpg")) +
           "\" bgproperties=\"fixed\" style=\"background-attachment: fixed\">\n"
           "<font face=\"Arial\" size=\"3\"><br>\n"
           "<b>Unable to display messages for this news feed.</b></font>\n"
           "</body>\n</html>\n";
}

}  // namespace paloma
