/*
 * Turns navigation statuses into texts for error pages. Key maps an HTTP status or a negative
 * download error onto one table key. Text looks the key up in a key-sorted table and falls back to
 * a general text chosen by the status range.
 */
#include "kiosk/gate/navigation_status.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace paloma {

namespace {

// Both LeadsNowhere statuses map to this key, the one kResourceNotFound computes on its own, so
// access denied shows the same row's text.
constexpr int kLeadsNowhereKey = 10211;

// One row of the table; text views string literals, so the table needs no allocation.
struct StatusText {
    int key;
    std::string_view text;
};

// Sorted by key.
constexpr std::array<StatusText, 46> kTexts{{
    {10192, "Binding is terminated"},
    {10193, "Reissue request with extended binding"},
    {10194, "Unable to lock request with server"},
    {10195, "Navigation redirected to a directory"},
    {10196, "Attempt to redirect the navigation failed"},
    {10200, "Unable to create an instance of the object"},
    {10201, "Unable to load data from the server"},
    {10202, "Navigation request has encountered a security issue"},
    {10203, "Protocol is not recognized"},
    {10204, "Request is invalid"},
    {10205, "Connection timed out"},
    {10206, "Required media not available or valid"},
    {10207, "Requested navigation requires authentication"},
    {10208, "Failure occured during download"},
    {10209, "Requested data is not available"},
    {10210, "Requested object is not found"},
    {10211, "Requested resource is not found"},
    {10212, "Unable to connect to server"},
    {10213, "No session found"},
    {10214, "URL string is not valid"},
    {10400, "Invalid Syntax"},
    {10401, "Access Denied"},
    {10402, "Payment Required"},
    {10403, "Request Forbidden"},
    {10404, "Object Not Found"},
    {10405, "Method is not allowed"},
    {10406, "No response acceptable to client found"},
    {10407, "Proxy authentication required"},
    {10408, "Server timed out waiting for request"},
    {10409, "User should resubmit with more information"},
    {10410, "Resource is no longer available"},
    {10411, "Server refused to accept request without a length"},
    {10412, "Precondition given in request failed"},
    {10413, "Request entity was too large"},
    {10414, "Request URI too long"},
    {10415, "Unsupported media type"},
    {10448, "Cannot replace a SFP file"},
    {10449, "Retry after doing the appropriate action"},
    {10500, "Internal Server Error"},
    {10501, "Server does not support the functionality required to fulfill the request"},
    {10502, "Error response received from gateway"},
    {10503, "Temporarily overloaded"},
    {10504, "Timed out waiting for gateway"},
    {10505, "HTTP version not supported"},
    {10704, "Result is dispatched"},
    {10960, "Permission to download is declined"},
}};

}  // namespace

// Exact comparison with the two constants; other negative statuses take the usual formula.
bool NavigationStatus::LeadsNowhere(int status) {
    return status == kResourceNotFound || status == kAccessDenied;
}

// Example: 404 gives key 10404, "Object Not Found". For kResourceNotFound, -status is 2146697211;
// subtracting the base leaves 211, so the key is 10211.
int NavigationStatus::Key(int status) {
    if (LeadsNowhere(status)) return kLeadsNowhereKey;
    // Widened first, because negating the most negative int would overflow in 32 bits.
    const std::int64_t value = status;
    const std::int64_t key =
        value >= 0 ? kKeyBase + value : kKeyBase + (-value - kDownloadErrorBase);
    // Statuses far outside the table have no text; clamping keeps their key an int.
    return static_cast<int>(std::clamp<std::int64_t>(key, -1, 1'000'000'000));
}

// lower_bound relies on kTexts staying sorted by key. The fallbacks test the status, not the key:
// for example 418 gives key 10418, which is not in the table, so the text is "The server could not
// answer this request".
std::string NavigationStatus::Text(int status) {
    const int key = Key(status);
    const auto found = std::lower_bound(kTexts.begin(), kTexts.end(), key,
                                        [](const StatusText& row, int k) { return row.key < k; });
    if (found != kTexts.end() && found->key == key) return std::string(found->text);
    if (status >= 400 && status < 500) return "The server could not answer this request";
    if (status >= 500 && status < 600) return "The server failed to answer this request";
    return "The page could not be loaded";
}

}  // namespace paloma
