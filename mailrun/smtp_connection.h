#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailrun/mail_error.h"
#include "mailrun/mail_message.h"
#include "mailrun/smtp_capabilities.h"
#include "mailrun/smtp_limits.h"
#include "mailrun/smtp_reply.h"
#include "mailrun/smtp_socket.h"
#include "mailrun/tls_channel.h"

namespace paloma {

// Where a log-in may go over an unencrypted connection.
enum class CleartextLogin {
    LoopbackOnly,  // only to a server on the loopback address (a local relay)
    Never,
};

// One SMTP dialogue with one server. Every command waits for the complete reply to the
// previous one; once the TCP connection stands, every way out sends QUIT unless the server
// has already closed the connection.
class SmtpConnection {
public:
    SmtpConnection(SmtpLimits limits, TlsOptions tls, CleartextLogin cleartextLogin);
    ~SmtpConnection();
    SmtpConnection(const SmtpConnection&) = delete;
    SmtpConnection& operator=(const SmtpConnection&) = delete;

    // Turns the log-in on. The user name and password are kept only base64-encoded.
    void SetCredentials(std::string_view user, std::string_view password);

    // Connects to the first endpoint that accepts, reads the greeting, greets with EHLO (HELO
    // when EHLO is refused) and, with credentials, upgrades to TLS when offered and logs in.
    // serverName is what the server's certificate must name.
    bool Open(const std::string& serverName, const std::vector<Endpoint>& endpoints);

    // MAIL FROM, RCPT TO for each recipient, DATA, the message and the end-of-data mark.
    // True exactly when the server accepted the message (250 to the end-of-data mark).
    bool SendMessage(const MailMessage& message);

    // Sends QUIT and waits for 221 while connected; closes the socket in every case.
    bool Quit();

    bool connected() const { return connected_; }
    bool encrypted() const { return socket_.encrypted(); }
    MailError lastError() const { return lastError_; }
    int lastReplyCode() const { return lastReplyCode_; }
    // The reply (or the part of one) that made the last wait fail.
    const std::string& lastReplyText() const { return lastReplyText_; }

private:
    bool Fail(MailError error);
    bool SendCommand(const std::string& line, std::chrono::milliseconds limit);
    std::optional<SmtpReply> ReadReply();
    bool WaitForReply(int expected);
    bool Greet();
    bool UpgradeToTls();
    bool LogIn();
    void DropConnection();
    std::string HeloName() const;

    SmtpSocket socket_;
    bool connected_ = false;
    std::string lastReplyText_;
    SmtpLimits limits_;
    int lastReplyCode_ = 0;
    std::string user_;
    std::string password_;
    std::string plainToken_;
    int authFlag_ = 0;

    TlsOptions tls_;
    CleartextLogin cleartextLogin_;
    std::string serverName_;
    SmtpCapabilities capabilities_;
    std::string received_;
    SmtpSocket::Clock::time_point replyDeadline_{};
    MailError lastError_ = MailError::None;
};

}  // namespace paloma
