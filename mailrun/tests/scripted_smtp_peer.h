#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace paloma {

// One step of what the peer does, in order.
struct PeerStep {
    enum class Kind { Send, Pause, ReadLine, ReadData, Close, StartTls };
    Kind kind;
    std::string text;
    std::chrono::milliseconds pause{0};

    static PeerStep Send(std::string bytes) { return {Kind::Send, std::move(bytes)}; }
    // Waits without reading a command; bytes that arrive meanwhile mark the client as
    // having talked early.
    static PeerStep Pause(std::chrono::milliseconds time) { return {Kind::Pause, {}, time}; }
    static PeerStep ReadLine() { return {Kind::ReadLine, {}}; }
    // Reads message data up to and including the end-of-data mark.
    static PeerStep ReadData() { return {Kind::ReadData, {}}; }
    static PeerStep Close() { return {Kind::Close, {}}; }
    // Accepts a TLS handshake with the given certificate and key files ("cert|key").
    static PeerStep StartTls(const std::string& certFile, const std::string& keyFile) {
        return {Kind::StartTls, certFile + "|" + keyFile};
    }
};

// A scripted SMTP server on 127.0.0.1 for one client connection. It plays its script,
// then reads whatever else the client sends until the client closes.
class ScriptedSmtpPeer {
public:
    explicit ScriptedSmtpPeer(std::vector<PeerStep> script);
    ~ScriptedSmtpPeer();

    std::uint16_t port() const { return port_; }
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }

    // Waits for the peer to finish, then tells what the client sent (decrypted after a
    // TLS step).
    std::string Transcript();
    bool TalkedEarly();
    int Connections();

private:
    void Run(std::vector<PeerStep> script);
    bool ReadMore(int timeoutMs);
    bool SendBytes(const std::string& bytes);

    int listener_ = -1;
    int client_ = -1;
    SSL_CTX* tlsContext_ = nullptr;
    SSL* tls_ = nullptr;
    std::uint16_t port_ = 0;
    std::string transcript_;
    std::string pending_;
    bool talkedEarly_ = false;
    int connections_ = 0;
    std::thread thread_;
};

}  // namespace paloma
