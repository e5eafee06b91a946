#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mailrun/tls_channel.h"

namespace paloma {

// One address to connect to.
struct Endpoint {
    sockaddr_storage address{};
    socklen_t length = 0;
};

// One TCP stream to the server, plain or (after StartTls) encrypted. The socket is
// non-blocking; every operation waits at most until its deadline.
class SmtpSocket {
public:
    using Clock = std::chrono::steady_clock;
    enum class Status { Ok, TimedOut, Closed, Failed };

    // The addresses of host: a dotted IPv4 (or IPv6) address is used as it stands without a
    // lookup; a host name is looked up. Empty when nothing was found.
    static std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port);

    SmtpSocket() = default;
    ~SmtpSocket();
    SmtpSocket(const SmtpSocket&) = delete;
    SmtpSocket& operator=(const SmtpSocket&) = delete;

    Status Connect(const Endpoint& endpoint, Clock::time_point deadline);
    // Sends all bytes (encrypted once TLS is on).
    Status Send(std::string_view bytes, Clock::time_point deadline);
    // Appends at least one received byte to out, or reports why not.
    Status Receive(std::string& out, Clock::time_point deadline);
    // Runs the TLS handshake and verifies the server's certificate against serverName.
    Status StartTls(const std::string& serverName, const TlsOptions& options,
                    Clock::time_point deadline);

    bool encrypted() const { return tls_ != nullptr; }
    bool isOpen() const { return fd_ >= 0; }
    // True when the connected peer is on the loopback network (127.0.0.0/8 or ::1).
    bool PeerIsLoopback() const;
    // The local address as an RFC 5321 address literal ("[192.0.2.1]"), for the greeting
    // when the host has no usable name.
    std::string LocalAddressLiteral() const;
    void Close();

private:
    Status SendRaw(std::string_view bytes, Clock::time_point deadline);
    Status ReceiveRaw(std::string& out, Clock::time_point deadline);
    Status WaitFor(short events, Clock::time_point deadline) const;

    int fd_ = -1;
    std::unique_ptr<TlsChannel> tls_;
};

}  // namespace paloma
