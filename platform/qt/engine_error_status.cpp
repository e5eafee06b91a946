/*
 * Turns an engine load error into the status the kiosk's error handling expects. HTTP statuses
 * pass through unchanged. Network codes are matched one by one first, then by range, and anything
 * left becomes a download failure.
 */
#include "platform/qt/engine_error_status.h"

namespace paloma {
namespace {

// The download error codes of the kiosk's error table.
constexpr int kInvalidUrl = 0x2;
constexpr int kCannotConnect = 0x4;
constexpr int kResourceNotFound = 0x5;
constexpr int kObjectNotFound = 0x6;
constexpr int kDataNotAvailable = 0x7;
constexpr int kDownloadFailure = 0x8;
constexpr int kConnectionTimeout = 0xB;
constexpr int kInvalidRequest = 0xC;
constexpr int kUnknownProtocol = 0xD;
constexpr int kSecurityProblem = 0xE;
// This status lies outside the 0x800C0000 family, so it is not built with downloadError.
constexpr std::int32_t kAccessDenied = static_cast<std::int32_t>(0x80070005u);

}  // namespace

std::int32_t EngineErrorStatus::fromEngine(Domain domain, int code) {
    if (domain == Domain::Http) return code;
    if (code == 0 || code == -3) return 0;  // aborted: a rejected or replaced load
    if (code == -105 || code == -137) return downloadError(kResourceNotFound);
    if (code == -7 || code == -118) return downloadError(kConnectionTimeout);
    if (code == -6) return downloadError(kObjectNotFound);
    if (code == -10) return kAccessDenied;
    // This is checked before the -300..-399 range below, so -300 gets its own code.
    if (code == -300) return downloadError(kInvalidUrl);
    if (code == -301 || code == -302) return downloadError(kUnknownProtocol);
    if (code == -324 || code == -320) return downloadError(kDataNotAvailable);
    // -312 is caught here before it can reach the -300..-399 range at the end.
    if (code == -20 || code == -27 || code == -312 || (code <= -200 && code > -300))
        return downloadError(kSecurityProblem);
    // For example, -106 matches nothing above and lands here, giving 0x800C0000 | 0x4 =
    // 0x800C0004, which is negative as an int32.
    if (code <= -100 && code > -200) return downloadError(kCannotConnect);
    if (code <= -300 && code > -400) return downloadError(kInvalidRequest);
    return downloadError(kDownloadFailure);
}

}  // namespace paloma
