#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mailrun/mail_error.h"
#include "mailrun/smtp_connection.h"
#include "mailrun/smtp_limits.h"
#include "mailrun/smtp_socket.h"
#include "mailrun/tls_channel.h"

namespace paloma {

// The arguments of one send, as the kiosk passes them.
struct MailRequest {
    std::string from;
    std::string to;
    std::string body;
    // "host" or "host:port"; the host is a dotted address or a name.
    std::string server;
    std::string subject;
    std::string user;
    std::string password;
    // Exactly 1 turns the log-in on.
    std::int32_t useAuth = 0;
};

struct MailSenderOptions {
    SmtpLimits limits;
    TlsOptions tls;
    CleartextLogin cleartextLogin = CleartextLogin::LoopbackOnly;
    std::uint16_t defaultPort = 25;
    std::function<std::vector<Endpoint>(const std::string& host, std::uint16_t port)> resolve =
        SmtpSocket::Resolve;
};

struct SendOutcome {
    bool sent = false;
    MailError error = MailError::None;
};

// Sends one message in one blocking call: checks the arguments, connects, runs the whole
// dialogue and always ends it with QUIT once the connection stood. Keeps nothing between
// calls.
class MailSender {
public:
    explicit MailSender(MailSenderOptions options = {}) : options_(std::move(options)) {}

    SendOutcome Send(const MailRequest& request) const;

    // Why a request cannot be sent as it stands, before anything goes on the wire: a CR, LF
    // or NUL in an address, the subject or the server, or an address that would end its
    // command path early.
    static bool IsAcceptable(const MailRequest& request);

    // Splits "host:port"; without a port the default applies. Nothing for a bad port.
    static std::optional<std::pair<std::string, std::uint16_t>> SplitServer(
        const std::string& server, std::uint16_t defaultPort);

private:
    MailSenderOptions options_;
};

}  // namespace paloma
