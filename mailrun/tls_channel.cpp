/*
 * Wraps one OpenSSL client session around two memory BIOs: Feed writes received socket bytes into
 * the read buffer, Handshake, Write and Read work on them, and TakeOutgoing drains what the
 * session produced for the caller to send. A WantRead result means the caller should send what
 * TakeOutgoing returns, wait for more socket bytes, Feed them and call again. Create sets peer
 * verification, the trust source and the name to check before any handshake.
 */
#include "mailrun/tls_channel.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace paloma {

namespace {

bool IsIpAddress(const std::string& name) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, name.c_str(), buffer) == 1 ||
           inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

}  // namespace

std::unique_ptr<TlsChannel> TlsChannel::Create(const std::string& serverName,
                                               const TlsOptions& options) {
    // Every early return destroys the half-built channel, whose destructor frees what was set so
    // far; SSL_free and SSL_CTX_free accept null.
    std::unique_ptr<TlsChannel> channel(new TlsChannel());
    channel->context_ = SSL_CTX_new(TLS_client_method());
    if (channel->context_ == nullptr) return nullptr;
    SSL_CTX* context = channel->context_;
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // With SSL_VERIFY_PEER a chain that does not verify makes SSL_do_handshake fail, which
    // Handshake reports as Failed.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    const int loaded = options.caFile.empty() ? SSL_CTX_set_default_verify_paths(context)
                                              : SSL_CTX_load_verify_locations(
                                                    context, options.caFile.c_str(), nullptr);
    if (loaded != 1) return nullptr;

    channel->ssl_ = SSL_new(context);
    if (channel->ssl_ == nullptr) return nullptr;
    SSL* ssl = channel->ssl_;
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    // Before SSL_set_bio the buffers still belong here, so they are freed directly; afterwards the
    // SSL object owns them.
    if (in == nullptr || out == nullptr) {
        BIO_free(in);
        BIO_free(out);
        return nullptr;
    }
    SSL_set_bio(ssl, in, out);
    SSL_set_connect_state(ssl);
    // An IP literal is matched against the certificate's IP addresses and sent without SNI, which
    // carries host names only; any other name gets SNI and a host-name check.
    if (IsIpAddress(serverName)) {
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
        if (X509_VERIFY_PARAM_set1_ip_asc(param, serverName.c_str()) != 1) return nullptr;
        return channel;
    }
    if (SSL_set_tlsext_host_name(ssl, serverName.c_str()) != 1) return nullptr;
    if (SSL_set1_host(ssl, serverName.c_str()) != 1) return nullptr;
    return channel;
}

TlsChannel::~TlsChannel() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

TlsChannel::Status TlsChannel::Handshake() {
    // Clears the error queue so that SSL_get_error reflects only this call.
    ERR_clear_error();
    const int result = SSL_do_handshake(ssl_);
    if (result == 1) return Status::Done;
    if (SSL_get_error(ssl_, result) == SSL_ERROR_WANT_READ) return Status::WantRead;
    return Status::Failed;
}

void TlsChannel::Feed(std::string_view encrypted) {
    BIO_write(SSL_get_rbio(ssl_), encrypted.data(), static_cast<int>(encrypted.size()));
}

std::string TlsChannel::TakeOutgoing() {
    BIO* out = SSL_get_wbio(ssl_);
    std::string bytes(static_cast<std::size_t>(BIO_ctrl_pending(out)), '\0');
    if (bytes.empty()) return bytes;
    const int read = BIO_read(out, bytes.data(), static_cast<int>(bytes.size()));
    // A failed read yields an empty string rather than a negative size.
    bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return bytes;
}

bool TlsChannel::Write(std::string_view plain) {
    ERR_clear_error();
    std::size_t written = 0;
    while (written < plain.size()) {
        const int result =
            SSL_write(ssl_, plain.data() + written, static_cast<int>(plain.size() - written));
        if (result <= 0) return false;
        written += static_cast<std::size_t>(result);
    }
    return true;
}

TlsChannel::Status TlsChannel::Read(std::string& out) {
    ERR_clear_error();
    char buffer[4096];
    // At most 4096 bytes per call; the caller calls again until WantRead to drain everything fed
    // so far.
    const int result = SSL_read(ssl_, buffer, sizeof buffer);
    if (result > 0) {
        out.append(buffer, static_cast<std::size_t>(result));
        return Status::Done;
    }
    switch (SSL_get_error(ssl_, result)) {
        case SSL_ERROR_WANT_READ:
            return Status::WantRead;
        case SSL_ERROR_ZERO_RETURN:
            return Status::Closed;
        default:
            return Status::Failed;
    }
}

}  // namespace paloma
