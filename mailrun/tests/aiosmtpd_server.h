#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace paloma {

// A real SMTP server (Debian's aiosmtpd) run as a child process on 127.0.0.1 and a free
// port, storing what it receives in a temporary folder.
class AiosmtpdServer {
public:
    struct Options {
        std::string user;  // with a user, the server takes AUTH LOGIN and AUTH PLAIN
        std::string password;
        std::string certFile;  // with a certificate, STARTTLS is offered and required
        std::string keyFile;
    };

    // Nothing when the server did not start (the reason goes to standard error).
    static std::unique_ptr<AiosmtpdServer> Start(const Options& options);
    ~AiosmtpdServer();

    std::uint16_t port() const { return port_; }
    const std::string& folder() const { return folder_; }
    // A stored file of message n (1, 2, ...): "eml", "envelope", "subject" or "body".
    std::optional<std::string> Stored(int n, const std::string& kind) const;
    // The log-in lines ("LOGIN ann ok tls=1"), empty when nobody logged in.
    std::string AuthLog() const;
    int MessageCount() const;

private:
    AiosmtpdServer() = default;

    pid_t pid_ = -1;
    int stdinFd_ = -1;
    std::uint16_t port_ = 0;
    std::string folder_;
};

}  // namespace paloma
