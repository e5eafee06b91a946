/*
 * Plays a fixed SMTP server script against one client from its own thread. The constructor listens
 * on a kernel-chosen loopback port and starts Run, which accepts one connection, walks the steps,
 * then keeps reading until the client goes quiet or closes. Transcript, TalkedEarly and
 * Connections join that thread before returning a field, so they see results only after Run has
 * finished. ReadMore is where bytes enter, feeding both the full transcript and the pending buffer
 * that read steps consume.
 */
#include "mailrun/tests/scripted_smtp_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace paloma {

namespace {

// No step of a test waits longer than this for the client.
constexpr int kClientWaitMs = 10000;

}  // namespace

ScriptedSmtpPeer::ScriptedSmtpPeer(std::vector<PeerStep> script) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then
    // reports.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&ScriptedSmtpPeer::Run, this, std::move(script));
}

ScriptedSmtpPeer::~ScriptedSmtpPeer() {
    // Wakes a peer still waiting for a connection that will never come.
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(listener_);
}

std::string ScriptedSmtpPeer::Transcript() {
    if (thread_.joinable()) thread_.join();
    return transcript_;
}

bool ScriptedSmtpPeer::TalkedEarly() {
    if (thread_.joinable()) thread_.join();
    return talkedEarly_;
}

// Shutting the listener first ends Run's wait for a connection at once when no client came, so the
// count is read without waiting out the ten-second limit.
int ScriptedSmtpPeer::Connections() {
    shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    return connections_;
}

bool ScriptedSmtpPeer::ReadMore(int timeoutMs) {
    // Decrypted bytes already buffered inside OpenSSL do not show on the socket, so polling is
    // skipped while SSL_pending reports any.
    if (tls_ != nullptr && SSL_pending(tls_) > 0) timeoutMs = 0;
    pollfd entry{client_, POLLIN, 0};
    if (tls_ == nullptr || SSL_pending(tls_) == 0) {
        if (poll(&entry, 1, timeoutMs) <= 0) return false;
    }
    char buffer[4096];
    const int count = tls_ != nullptr ? SSL_read(tls_, buffer, sizeof buffer)
                                      : static_cast<int>(recv(client_, buffer, sizeof buffer, 0));
    // A timeout, error or closed connection all give false, which read steps treat as the client
    // gone.
    if (count <= 0) return false;
    transcript_.append(buffer, static_cast<std::size_t>(count));
    pending_.append(buffer, static_cast<std::size_t>(count));
    return true;
}

bool ScriptedSmtpPeer::SendBytes(const std::string& bytes) {
    if (tls_ != nullptr) return SSL_write(tls_, bytes.data(), static_cast<int>(bytes.size())) > 0;
    return send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

void ScriptedSmtpPeer::Run(std::vector<PeerStep> script) {
    pollfd waiting{listener_, POLLIN, 0};
    if (poll(&waiting, 1, kClientWaitMs) <= 0) return;
    client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client_ < 0) return;
    ++connections_;

    bool open = true;
    for (const PeerStep& step : script) {
        if (!open) break;
        switch (step.kind) {
            case PeerStep::Kind::Send:
                open = SendBytes(step.text);
                break;
            case PeerStep::Kind::Pause: {
                const auto until = std::chrono::steady_clock::now() + step.pause;
                while (std::chrono::steady_clock::now() < until) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        until - std::chrono::steady_clock::now());
                    // Each read waits for the time left plus 1 ms so a remainder rounded down to 0
                    // ms still blocks briefly; any bytes read mark the client as having talked
                    // early.
                    if (ReadMore(static_cast<int>(left.count()) + 1)) talkedEarly_ = true;
                }
                break;
            }
            case PeerStep::Kind::ReadLine:
                while (pending_.find('\n') == std::string::npos && open) {
                    open = ReadMore(kClientWaitMs);
                }
                // Only the first line is consumed; any further bytes stay in pending_ for the next
                // step.
                if (open) pending_.erase(0, pending_.find('\n') + 1);
                break;
            case PeerStep::Kind::ReadData:
                while (pending_.find("\r\n.\r\n") == std::string::npos && open) {
                    open = ReadMore(kClientWaitMs);
                }
                // Drops everything through the five-byte end mark CR LF . CR LF.
                if (open) pending_.erase(0, pending_.find("\r\n.\r\n") + 5);
                break;
            // Skips the remaining steps and the trailing read, so the connection is closed
            // straight away.
            case PeerStep::Kind::Close:
                open = false;
                break;
            case PeerStep::Kind::StartTls: {
                // The step text holds the certificate and key paths, split at the first '|'.
                const std::size_t bar = step.text.find('|');
                tlsContext_ = SSL_CTX_new(TLS_server_method());
                SSL_CTX_use_certificate_file(tlsContext_, step.text.substr(0, bar).c_str(),
                                             SSL_FILETYPE_PEM);
                SSL_CTX_use_PrivateKey_file(tlsContext_, step.text.substr(bar + 1).c_str(),
                                            SSL_FILETYPE_PEM);
                tls_ = SSL_new(tlsContext_);
                SSL_set_fd(tls_, client_);
                // Plaintext received before the handshake is dropped from pending_, so later read
                // steps see only decrypted commands; the transcript keeps it.
                pending_.clear();
                open = SSL_accept(tls_) == 1;
                break;
            }
        }
    }
    // Whatever the client says after the script (QUIT, typically) is kept until it closes.
    while (open && ReadMore(2000)) {
    }
    if (tls_ != nullptr) SSL_free(tls_);
    if (tlsContext_ != nullptr) SSL_CTX_free(tlsContext_);
    tls_ = nullptr;
    tlsContext_ = nullptr;
    close(client_);
}

}  // namespace paloma
