#pragma once

#include <memory>
#include <string>
#include <string_view>

// OpenSSL's types, declared here so that callers need not include its headers.
typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace paloma {

// Where the certificates that a server's chain must end in come from.
struct TlsOptions {
    // A PEM file of trusted certificates; empty means the system's CA store.
    std::string caFile;
};

// The client side of one TLS session over memory buffers: the owner moves the encrypted
// bytes between the channel and the socket, so every wait keeps its own time limit and no
// write can raise SIGPIPE inside the library. The server's certificate is verified against
// the trusted certificates and the server name (a host name or an IP address).
class TlsChannel {
public:
    enum class Status { Done, WantRead, Closed, Failed };

    // Nothing when the TLS library cannot be set up with these options.
    static std::unique_ptr<TlsChannel> Create(const std::string& serverName,
                                              const TlsOptions& options);
    ~TlsChannel();
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;

    // One step of the handshake: Done, WantRead (feed more bytes), or Failed (which includes
    // a certificate that does not verify).
    Status Handshake();
    // Encrypted bytes received from the server.
    void Feed(std::string_view encrypted);
    // Encrypted bytes waiting to be sent to the server.
    std::string TakeOutgoing();
    // Encrypts plain bytes into the outgoing buffer.
    bool Write(std::string_view plain);
    // Appends decrypted bytes to out: Done when some were added, WantRead when more input
    // is needed, Closed at the server's close notification.
    Status Read(std::string& out);

private:
    TlsChannel() = default;

    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
};

}  // namespace paloma
