#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports/http_fetch.h"

namespace paloma {

// Records each fetched address; the fetch stays running until the test
// completes or fails it.
class FakeHttpFetcher : public HttpFetcher {
public:
    bool fetch(const std::string& url, std::function<void(const HttpResponse&)> done) override {
        if (done_) return false;
        urls_.push_back(url);
        done_ = std::move(done);
        return true;
    }
    bool isBusy() const override { return static_cast<bool>(done_); }
    void cancel() override {
        if (done_) ++cancels_;
        done_ = nullptr;
    }

    // Answers the running fetch with a 200 and `body`; false when none runs.
    bool complete(const std::string& body) {
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = body;
        return respond(response);
    }
    // Fails the running fetch: `status` 0 means no response arrived.
    bool fail(const std::string& error, int status = 0) {
        HttpResponse response;
        response.status = status;
        response.error = error;
        return respond(response);
    }
    bool respond(const HttpResponse& response) {
        if (!done_) return false;
        // Taken out first: the callback may start the next fetch.
        auto done = std::move(done_);
        done_ = nullptr;
        done(response);
        return true;
    }

    const std::vector<std::string>& urls() const { return urls_; }
    std::optional<std::string> lastUrl() const {
        if (urls_.empty()) return std::nullopt;
        return urls_.back();
    }
    int cancels() const { return cancels_; }

private:
    std::vector<std::string> urls_;
    std::function<void(const HttpResponse&)> done_;
    int cancels_ = 0;
};

}  // namespace paloma
