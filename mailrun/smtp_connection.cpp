#include "mailrun/smtp_connection.h"

#include <unistd.h>

#include <cctype>

#include "mailrun/base64_coder.h"

namespace paloma {

namespace {

// A server that sends more than this without ending its reply is not speaking SMTP.
constexpr std::size_t kMaxReplyBytes = 64 * 1024;

bool IsHostName(const std::string& name) {
    if (name.empty() || name.size() > 253) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

SmtpConnection::SmtpConnection(SmtpLimits limits, TlsOptions tls, CleartextLogin cleartextLogin)
    : limits_(limits), tls_(std::move(tls)), cleartextLogin_(cleartextLogin) {}

SmtpConnection::~SmtpConnection() {
    if (connected_) Quit();
    socket_.Close();
}

void SmtpConnection::SetCredentials(std::string_view user, std::string_view password) {
    user_ = Base64Coder::Encode(user);
    password_ = Base64Coder::Encode(password);
    std::string plain;
    plain += '\0';
    plain += user;
    plain += '\0';
    plain += password;
    plainToken_ = Base64Coder::Encode(plain);
    authFlag_ = 1;
}

bool SmtpConnection::Fail(MailError error) {
    lastError_ = error;
    return false;
}

void SmtpConnection::DropConnection() {
    connected_ = false;
    socket_.Close();
}

bool SmtpConnection::SendCommand(const std::string& line, std::chrono::milliseconds limit) {
    replyDeadline_ = SmtpSocket::Clock::now() + limit;
    const SmtpSocket::Status sent = socket_.Send(line + "\r\n", replyDeadline_);
    if (sent == SmtpSocket::Status::Ok) return true;
    if (sent != SmtpSocket::Status::TimedOut) DropConnection();
    return Fail(sent == SmtpSocket::Status::TimedOut ? MailError::TimedOut
                                                     : MailError::ConnectionReset);
}

std::optional<SmtpReply> SmtpConnection::ReadReply() {
    while (true) {
        if (std::optional<SmtpReply> reply = SmtpReply::Take(received_)) {
            lastReplyCode_ = reply->code();
            return reply;
        }
        if (received_.size() > kMaxReplyBytes) {
            lastReplyText_ = received_;
            Fail(MailError::CodeMismatch);
            return std::nullopt;
        }
        const SmtpSocket::Status status = socket_.Receive(received_, replyDeadline_);
        if (status == SmtpSocket::Status::Ok) continue;
        lastReplyText_ = received_;
        if (status == SmtpSocket::Status::TimedOut) {
            Fail(MailError::TimedOut);
            return std::nullopt;
        }
        // The server is gone: there is nobody left to say QUIT to.
        DropConnection();
        Fail(MailError::ConnectionReset);
        return std::nullopt;
    }
}

bool SmtpConnection::WaitForReply(int expected) {
    const std::optional<SmtpReply> reply = ReadReply();
    if (!reply) return false;
    if (reply->code() == expected) return true;
    lastReplyText_ = reply->raw();
    return Fail(MailError::CodeMismatch);
}

std::string SmtpConnection::HeloName() const {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0 && IsHostName(name)) return name;
    return socket_.LocalAddressLiteral();
}

bool SmtpConnection::Open(const std::string& serverName, const std::vector<Endpoint>& endpoints) {
    serverName_ = serverName;
    // One limit for all addresses together, so that a host with many bounds the wait too.
    const auto deadline = SmtpSocket::Clock::now() + limits_.connect;
    SmtpSocket::Status status = SmtpSocket::Status::Failed;
    for (const Endpoint& endpoint : endpoints) {
        status = socket_.Connect(endpoint, deadline);
        if (status == SmtpSocket::Status::Ok) break;
    }
    if (status != SmtpSocket::Status::Ok) {
        return Fail(status == SmtpSocket::Status::TimedOut ? MailError::TimedOut
                                                           : MailError::ConnectionRefused);
    }
    connected_ = true;

    replyDeadline_ = SmtpSocket::Clock::now() + limits_.greeting;
    if (WaitForReply(220) && Greet() && LogIn()) return true;
    Quit();
    return false;
}

bool SmtpConnection::Greet() {
    const std::string name = HeloName();
    if (!SendCommand("EHLO " + name, limits_.command)) return false;
    const std::optional<SmtpReply> reply = ReadReply();
    if (!reply) return false;
    if (reply->code() == 250) {
        capabilities_ = SmtpCapabilities::FromEhloReply(*reply);
        return true;
    }
    // A server without the extensions refuses EHLO with a 5xx code; it still takes HELO.
    if (reply->code() < 500 || reply->code() > 599) {
        lastReplyText_ = reply->raw();
        return Fail(MailError::CodeMismatch);
    }
    capabilities_ = SmtpCapabilities();
    return SendCommand("HELO " + name, limits_.command) && WaitForReply(250);
}

bool SmtpConnection::UpgradeToTls() {
    if (!SendCommand("STARTTLS", limits_.command) || !WaitForReply(220)) return false;
    // Bytes that arrived before the handshake were not protected by it; they must not be
    // read as replies of the encrypted session.
    received_.clear();
    const SmtpSocket::Status status =
        socket_.StartTls(serverName_, tls_, SmtpSocket::Clock::now() + limits_.tlsHandshake);
    if (status != SmtpSocket::Status::Ok) {
        // A half-done handshake leaves nothing to say QUIT over.
        DropConnection();
        return Fail(status == SmtpSocket::Status::TimedOut ? MailError::TimedOut
                                                           : MailError::AccessRefused);
    }
    return Greet();
}

bool SmtpConnection::LogIn() {
    if (authFlag_ != 1) return true;
    if (capabilities_.startTls() && !socket_.encrypted() && !UpgradeToTls()) return false;
    const bool login = capabilities_.offersAuth("LOGIN");
    const bool plain = capabilities_.offersAuth("PLAIN");
    // A server that takes no log-in may still relay for this client; if it does not, it
    // refuses the mail at MAIL FROM or RCPT TO.
    if (!login && !plain) return true;
    const bool cleartextAllowed =
        cleartextLogin_ == CleartextLogin::LoopbackOnly && socket_.PeerIsLoopback();
    if (!socket_.encrypted() && !cleartextAllowed) return Fail(MailError::AccessRefused);
    if (!login) {
        return SendCommand("AUTH PLAIN " + plainToken_, limits_.command) && WaitForReply(235);
    }
    return SendCommand("AUTH LOGIN", limits_.command) && WaitForReply(334) &&
           SendCommand(user_, limits_.command) && WaitForReply(334) &&
           SendCommand(password_, limits_.command) && WaitForReply(235);
}

bool SmtpConnection::SendMessage(const MailMessage& message) {
    // A failed reply during the transaction is reported as a bad command, whatever the
    // wait itself found.
    const auto failed = [this] { return Fail(MailError::BadCommand); };
    if (!connected_) return failed();
    if (!SendCommand("MAIL FROM:<" + message.from().address() + ">", limits_.command)) {
        return false;
    }
    if (!WaitForReply(250)) return failed();
    for (const MailAddress& to : message.to()) {
        if (!SendCommand("RCPT TO:<" + to.address() + ">", limits_.command)) return false;
        const std::optional<SmtpReply> reply = ReadReply();
        if (!reply) return failed();
        // 251: the server forwards the mail; it is accepted all the same.
        if (reply->code() != 250 && reply->code() != 251) {
            lastReplyText_ = reply->raw();
            return failed();
        }
    }
    if (!SendCommand("DATA", limits_.command)) return false;
    if (!WaitForReply(354)) return failed();

    const std::string data = message.BuildHeader() + message.body() + "\r\n.";
    if (!SendCommand(data, limits_.dataEnd)) return false;
    if (!WaitForReply(250)) return failed();
    return true;
}

bool SmtpConnection::Quit() {
    bool answered = false;
    if (connected_) {
        const MailError earlier = lastError_;
        answered =
            SendCommand("QUIT", limits_.quit) && ReadReply().has_value() && lastReplyCode_ == 221;
        // The cause of an earlier failure is worth more than the missing goodbye.
        lastError_ = earlier;
        if (!answered && earlier == MailError::None) lastError_ = MailError::BadCommand;
    }
    connected_ = false;
    socket_.Close();
    return answered;
}

}  // namespace paloma
