/*
 * Wraps one non-blocking TCP socket for the mail client: Resolve turns a host into endpoints,
 * Connect opens one, and Send and Receive move bytes until a steady-clock deadline passes. Every
 * wait goes through WaitFor, which polls for the time left. Once StartTls has finished a
 * handshake, Send and Receive pass plaintext through the TlsChannel in tls_ and move only its
 * encrypted output over SendRaw and ReceiveRaw. Close drops the channel and the descriptor
 * together, and Connect calls it first, so a new connection starts plain.
 */
#include "mailrun/smtp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace paloma {

namespace {

// Turns the time left into a poll timeout: 0 once the deadline has passed, so poll only checks
// readiness, and at most one hour so the value fits an int; a deadline 2.5 s away gives 2500.
int RemainingMs(SmtpSocket::Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SmtpSocket::Clock::now());
    if (left.count() <= 0) return 0;
    return static_cast<int>(std::min<long long>(left.count(), 60 * 60 * 1000));
}

}  // namespace

std::vector<Endpoint> SmtpSocket::Resolve(const std::string& host, std::uint16_t port) {
    std::vector<Endpoint> endpoints;
    if (host.empty()) return endpoints;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    const std::string service = std::to_string(port);
    addrinfo* found = nullptr;
    // A numeric address is taken as it stands; only a name goes to the resolver.
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) {
        // AI_ADDRCONFIG leaves out address families the machine has no configured address for.
        hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
        found = nullptr;
        if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return endpoints;
    }
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        Endpoint endpoint;
        std::memcpy(&endpoint.address, entry->ai_addr, entry->ai_addrlen);
        endpoint.length = entry->ai_addrlen;
        endpoints.push_back(endpoint);
    }
    freeaddrinfo(found);
    return endpoints;
}

SmtpSocket::~SmtpSocket() {
    Close();
}

void SmtpSocket::Close() {
    tls_.reset();
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

// Loops only when a signal interrupted poll, recomputing the time left so interruptions never
// stretch the deadline.
SmtpSocket::Status SmtpSocket::WaitFor(short events, Clock::time_point deadline) const {
    while (true) {
        pollfd entry{fd_, events, 0};
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0) return Status::Ok;
        if (ready == 0) return Status::TimedOut;
        if (errno != EINTR) return Status::Failed;
    }
}

SmtpSocket::Status SmtpSocket::Connect(const Endpoint& endpoint, Clock::time_point deadline) {
    Close();
    fd_ = ::socket(endpoint.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return Status::Failed;
    // On a non-blocking socket connect normally reports EINPROGRESS; an immediate 0 means the
    // connection is already made.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&endpoint.address), endpoint.length) ==
        0) {
        return Status::Ok;
    }
    if (errno != EINPROGRESS) {
        Close();
        return Status::Failed;
    }
    // Writability marks the end of the connect attempt, good or bad; SO_ERROR then tells which,
    // and any failure closes the socket so isOpen turns false.
    const Status waited = WaitFor(POLLOUT, deadline);
    if (waited != Status::Ok) {
        Close();
        return waited;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        Close();
        return Status::Failed;
    }
    return Status::Ok;
}

SmtpSocket::Status SmtpSocket::SendRaw(std::string_view bytes, Clock::time_point deadline) {
    if (fd_ < 0) return Status::Failed;
    // send may take only part of the bytes; the loop drops what went out and waits for writability
    // whenever the kernel buffer is full.
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a peer that went away must not raise SIGPIPE in the caller's process.
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Status waited = WaitFor(POLLOUT, deadline);
            if (waited != Status::Ok) return waited;
            continue;
        }
        return errno == EPIPE || errno == ECONNRESET ? Status::Closed : Status::Failed;
    }
    return Status::Ok;
}

SmtpSocket::Status SmtpSocket::ReceiveRaw(std::string& out, Clock::time_point deadline) {
    if (fd_ < 0) return Status::Failed;
    char buffer[4096];
    while (true) {
        // Returns after the first chunk rather than filling the buffer; callers loop until they
        // have what they need. A zero count means the peer closed its side.
        const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
        if (count > 0) {
            out.append(buffer, static_cast<std::size_t>(count));
            return Status::Ok;
        }
        if (count == 0) return Status::Closed;
        if (errno == EINTR) continue;
        if (errno == ECONNRESET) return Status::Closed;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Status::Failed;
        const Status waited = WaitFor(POLLIN, deadline);
        if (waited != Status::Ok) return waited;
    }
}

SmtpSocket::Status SmtpSocket::Send(std::string_view bytes, Clock::time_point deadline) {
    // With TLS on, Write turns the plaintext into records kept in the channel, and TakeOutgoing
    // hands them to SendRaw.
    if (!tls_) return SendRaw(bytes, deadline);
    if (!tls_->Write(bytes)) return Status::Failed;
    return SendRaw(tls_->TakeOutgoing(), deadline);
}

SmtpSocket::Status SmtpSocket::Receive(std::string& out, Clock::time_point deadline) {
    if (!tls_) return ReceiveRaw(out, deadline);
    // Each round first asks the channel for plaintext; only when it reports neither Done, Closed
    // nor Failed is more ciphertext read from the socket and fed in before trying again.
    while (true) {
        const TlsChannel::Status read = tls_->Read(out);
        // Reading may produce protocol bytes to send back (for example a key update).
        const std::string pending = tls_->TakeOutgoing();
        if (!pending.empty() && SendRaw(pending, deadline) != Status::Ok) return Status::Failed;
        if (read == TlsChannel::Status::Done) return Status::Ok;
        if (read == TlsChannel::Status::Closed) return Status::Closed;
        if (read == TlsChannel::Status::Failed) return Status::Failed;
        std::string encrypted;
        const Status received = ReceiveRaw(encrypted, deadline);
        if (received != Status::Ok) return received;
        tls_->Feed(encrypted);
    }
}

SmtpSocket::Status SmtpSocket::StartTls(const std::string& serverName, const TlsOptions& options,
                                        Clock::time_point deadline) {
    // A handshake without a connection, or a second one on an encrypted socket, is refused.
    if (fd_ < 0 || tls_) return Status::Failed;
    std::unique_ptr<TlsChannel> channel = TlsChannel::Create(serverName, options);
    if (!channel) return Status::Failed;
    // Bytes a handshake step leaves behind are sent before the step's status is checked, so the
    // last flight still goes out on the step that reports Done.
    while (true) {
        const TlsChannel::Status step = channel->Handshake();
        const std::string outgoing = channel->TakeOutgoing();
        if (!outgoing.empty()) {
            const Status sent = SendRaw(outgoing, deadline);
            if (sent != Status::Ok) return sent;
        }
        if (step == TlsChannel::Status::Done) break;
        if (step != TlsChannel::Status::WantRead) return Status::Failed;
        std::string encrypted;
        const Status received = ReceiveRaw(encrypted, deadline);
        if (received != Status::Ok) return received;
        channel->Feed(encrypted);
    }
    // The channel becomes active only after the handshake completes, so a failed StartTls leaves
    // encrypted() false.
    tls_ = std::move(channel);
    return Status::Ok;
}

bool SmtpSocket::PeerIsLoopback() const {
    if (fd_ < 0) return false;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
    if (peer.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&peer);
        // The top byte of the host-order IPv4 address is its first octet, so any 127.x.x.x counts
        // as loopback.
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (peer.ss_family != AF_INET6) return false;
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&peer);
    if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127;
}

std::string SmtpSocket::LocalAddressLiteral() const {
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    // Without a connection or a local address the IPv4 loopback literal is returned.
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return "[127.0.0.1]";
    }
    char text[INET6_ADDRSTRLEN] = {};
    if (local.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&local);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        // IPv6 literals carry an "IPv6:" tag, giving for example "[IPv6:::1]"; IPv4 literals are
        // the dotted address in brackets.
        return std::string("[IPv6:") + text + "]";
    }
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&local);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    return std::string("[") + text + "]";
}

}  // namespace paloma
