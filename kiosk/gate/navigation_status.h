#pragma once

#include <cstdint>
#include <string>

namespace paloma {

// The download error whose status text has `key` (10192 to 10214): its key is
// 10000 + (|status| - 2146697000).
constexpr int DownloadErrorStatus(int key) {
    return static_cast<int>(-(std::int64_t{2146697000} + (key - 10000)));
}

// Navigation statuses and their texts. A positive status is an HTTP status code;
// a negative one is a download error, 0x800C0002 to 0x800C0018 read as signed
// 32-bit values; the error page shows the status as it is.
class NavigationStatus {
public:
    static constexpr int kServerError = 500;
    // The status texts are keyed 10000 + HTTP status, and download errors
    // 10000 + (|status| - 2146697000), which puts them between 10192 and 10214.
    static constexpr int kKeyBase = 10000;
    static constexpr std::int64_t kDownloadErrorBase = 2146697000;

    static constexpr int kTerminatedBind = DownloadErrorStatus(10192);
    static constexpr int kRedirectFailed = DownloadErrorStatus(10196);
    static constexpr int kCannotLoadData = DownloadErrorStatus(10201);
    static constexpr int kSecurityProblem = DownloadErrorStatus(10202);
    static constexpr int kUnknownProtocol = DownloadErrorStatus(10203);
    static constexpr int kInvalidRequest = DownloadErrorStatus(10204);
    static constexpr int kConnectionTimeout = DownloadErrorStatus(10205);
    static constexpr int kAuthenticationRequired = DownloadErrorStatus(10207);
    static constexpr int kDownloadFailure = DownloadErrorStatus(10208);
    static constexpr int kDataNotAvailable = DownloadErrorStatus(10209);
    static constexpr int kObjectNotFound = DownloadErrorStatus(10210);
    // The typed name leads nowhere (0x800C0005).
    static constexpr int kResourceNotFound = DownloadErrorStatus(10211);
    static constexpr int kCannotConnect = DownloadErrorStatus(10212);
    static constexpr int kInvalidUrl = DownloadErrorStatus(10214);
    // Access denied (0x80070005), folded onto the same text as kResourceNotFound.
    static constexpr int kAccessDenied = -2147024891;

    // The key of the status's text; the two statuses that mean "the typed name
    // leads nowhere" share key 10211.
    static int Key(int status);
    static bool LeadsNowhere(int status);
    // The text of the status; a status without a text in the table gets a
    // general one naming its kind.
    static std::string Text(int status);
};

}  // namespace paloma
