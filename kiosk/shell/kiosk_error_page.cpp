/*
 * Builds the HTML page shown in a tab whose page process ended, passing the page title and address
 * through escapeHtml before they enter the markup.
 */
#include "kiosk/shell/kiosk_error_page.h"

namespace paloma {

// Replaces the five characters that are special in HTML text and attributes; every other byte is
// copied unchanged, so UTF-8 sequences pass through intact.
std::string KioskErrorPage::escapeHtml(std::string_view text) {
    std::string escaped;
    // Reserving the input length only avoids reallocations for text with few special characters;
    // escapes make the result longer.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string KioskErrorPage::rendererGone(const std::string& url, const std::string& pageTitle) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    html += kRendererGoneTitle;
    html +=
        "</title></head>\n<body style=\"font-family: Verdana, sans-serif\">\n"
        "<h1>";
    html += kRendererGoneTitle;
    html += "</h1>\n<p><b>This page stopped working and cannot be shown.</b></p>\n";
    // The page-title line is left out when the title is empty; the address line is always written,
    // even for an empty URL.
    if (!pageTitle.empty()) {
        html += "<p>Page: <b>" + escapeHtml(pageTitle) + "</b></p>\n";
    }
    html += "<p>Address: <b style=\"color: red\">" + escapeHtml(url) + "</b></p>\n";
    html +=
        "<p>Press Refresh to load the page again, or Back to return to the previous "
        "page.</p>\n</body></html>\n";
    return html;
}

}  // namespace paloma
