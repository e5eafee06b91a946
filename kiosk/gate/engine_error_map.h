#pragma once

#include <optional>

namespace paloma {

// Where the engine says an error of a failed load comes from.
enum class EngineErrorDomain {
    None,
    Internal,
    Connection,
    Certificate,
    Http,  // HTTP-layer failures; a positive code is an HTTP status
    Ftp,
    Dns,
    HttpStatusCode,  // the server answered with this HTTP status
};

// Turns the error of a failed load, as the engine reports it (its network error
// code and domain), into the navigation status the kiosk's error handling works
// with: HTTP status codes stay themselves, network errors become the matching
// download error of the status table, and a host name that does not resolve
// becomes "the typed name leads nowhere". Nothing when the load was not a
// failure (no code, or aborted because it was refused or superseded).
class EngineErrorMap {
public:
    static std::optional<int> StatusFor(int errorCode, EngineErrorDomain domain);
};

}  // namespace paloma
