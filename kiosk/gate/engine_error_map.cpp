#include "kiosk/gate/engine_error_map.h"

#include <algorithm>
#include <array>

#include "kiosk/gate/navigation_status.h"

namespace paloma {

namespace {

using S = NavigationStatus;

constexpr int kAborted = -3;

struct NetError {
    int code;
    int status;
};

// The engine's network error codes (negative) and their download errors, sorted
// by code, highest first.
constexpr std::array<NetError, 36> kNetErrors{{
    {-2, S::kDownloadFailure},           // failed
    {-6, S::kObjectNotFound},            // file not found
    {-7, S::kConnectionTimeout},         // timed out
    {-8, S::kDownloadFailure},           // file too big
    {-9, S::kDownloadFailure},           // unexpected
    {-10, S::kSecurityProblem},          // access denied (a local file)
    {-20, S::kSecurityProblem},          // blocked by the client
    {-21, S::kCannotConnect},            // network changed
    {-27, S::kSecurityProblem},          // blocked by the response
    {-100, S::kDownloadFailure},         // connection closed
    {-101, S::kDownloadFailure},         // connection reset
    {-102, S::kCannotConnect},           // connection refused
    {-103, S::kDownloadFailure},         // connection aborted
    {-104, S::kCannotConnect},           // connection failed
    {-105, S::kResourceNotFound},        // name not resolved
    {-106, S::kCannotConnect},           // internet disconnected
    {-107, S::kSecurityProblem},         // SSL protocol error
    {-108, S::kInvalidUrl},              // address invalid
    {-109, S::kCannotConnect},           // address unreachable
    {-110, S::kAuthenticationRequired},  // SSL client certificate needed
    {-111, S::kCannotConnect},           // tunnel connection failed
    {-118, S::kConnectionTimeout},       // connection timed out
    {-130, S::kCannotConnect},           // proxy connection failed
    {-137, S::kResourceNotFound},        // name resolution failed
    {-138, S::kCannotConnect},           // network access denied
    {-300, S::kInvalidUrl},              // invalid URL
    {-301, S::kUnknownProtocol},         // disallowed URL scheme
    {-302, S::kUnknownProtocol},         // unknown URL scheme
    {-310, S::kRedirectFailed},          // too many redirects
    {-311, S::kRedirectFailed},          // unsafe redirect
    {-312, S::kSecurityProblem},         // unsafe port
    {-320, S::kDownloadFailure},         // invalid response
    {-324, S::kDataNotAvailable},        // empty response
    {-400, S::kDataNotAvailable},        // cache miss
    {-407, S::kAuthenticationRequired},  // proxy authentication requested
    {-501, S::kSecurityProblem},         // insecure response
}};

// Certificate errors are numbered -200 to -299.
bool isCertificateError(int code) {
    return code <= -200 && code >= -299;
}

// Resolver failures (-800 to -899) also mean the host name did not resolve.
bool isResolverError(int code) {
    return code <= -800 && code >= -899;
}

int networkStatus(int code) {
    const auto found = std::find_if(kNetErrors.begin(), kNetErrors.end(),
                                    [code](const NetError& row) { return row.code == code; });
    if (found != kNetErrors.end()) return found->status;
    if (isCertificateError(code)) return S::kSecurityProblem;
    if (isResolverError(code)) return S::kResourceNotFound;
    return S::kDownloadFailure;
}

}  // namespace

std::optional<int> EngineErrorMap::StatusFor(int errorCode, EngineErrorDomain domain) {
    if (errorCode == 0 || errorCode == kAborted) return std::nullopt;
    switch (domain) {
        case EngineErrorDomain::HttpStatusCode:
            return errorCode;
        case EngineErrorDomain::Http:
            return errorCode > 0 ? errorCode : networkStatus(errorCode);
        case EngineErrorDomain::Certificate:
            return S::kSecurityProblem;
        case EngineErrorDomain::Dns:
            return S::kResourceNotFound;
        case EngineErrorDomain::None:
        case EngineErrorDomain::Internal:
        case EngineErrorDomain::Connection:
        case EngineErrorDomain::Ftp:
            break;
    }
    if (errorCode > 0) return S::kDownloadFailure;
    return networkStatus(errorCode);
}

}  // namespace paloma
