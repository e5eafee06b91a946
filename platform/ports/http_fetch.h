#pragma once

#include <functional>
#include <string>

namespace paloma {

struct HttpResponse {
    bool ok = false;    // a response arrived with a 2xx status
    int status = 0;     // HTTP status, 0 when none arrived
    std::string body;   // the document as text
    std::string error;  // why it failed, for the log
};

// Fetches one address as text at a time (the feed reader's download control).
class HttpFetcher {
public:
    virtual ~HttpFetcher() = default;
    // Starts a fetch; `done` runs once on the user-interface thread, unless the
    // fetch is cancelled first. False when a fetch is already running.
    virtual bool fetch(const std::string& url, std::function<void(const HttpResponse&)> done) = 0;
    virtual bool isBusy() const = 0;
    virtual void cancel() = 0;
};

}  // namespace paloma
