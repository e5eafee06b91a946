/*
 * Sends one plain-text message over SMTP for a MailRequest. Send refuses bad input before any
 * network work: a line break or NUL in a field, an unsafe address, a malformed server text, or a
 * server name that resolves to no addresses all end as InvalidArgument. It then opens an
 * SmtpConnection with optional credentials, builds a MailMessage with a date and Message-ID, sends
 * it, always quits, and reports the connection's last error.
 */
#include "mailrun/mail_sender.h"

#include <unistd.h>

#include "mailrun/mail_date.h"
#include "mailrun/mail_message.h"

namespace paloma {

namespace {

bool HasLineBreakOrNul(const std::string& text) {
    // The explicit length of 3 keeps the NUL in the set; a plain literal would stop before it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string DomainOf(const std::string& address) {
    const std::size_t at = address.rfind('@');
    // A missing '@', or one at the very end, gives an empty domain, which NewMessageId turns into
    // localhost.
    if (at == std::string::npos || at + 1 >= address.size()) return {};
    return address.substr(at + 1);
}

}  // namespace

bool MailSender::IsAcceptable(const MailRequest& request) {
    for (const std::string* field :
         {&request.from, &request.to, &request.subject, &request.server}) {
        if (HasLineBreakOrNul(*field)) return false;
    }
    return MailAddress::IsSafeAddress(request.from) && MailAddress::IsSafeAddress(request.to);
}

std::optional<std::pair<std::string, std::uint16_t>> MailSender::SplitServer(
    const std::string& server, std::uint16_t defaultPort) {
    const std::size_t colon = server.find(':');
    // No colon, or several (an IPv6 address): the whole text is the host.
    if (colon == std::string::npos || server.find(':', colon + 1) != std::string::npos) {
        return std::make_pair(server, defaultPort);
    }
    const std::string digits = server.substr(colon + 1);
    // At most five digits keeps stoi within int, and the range check below then rejects 0 and
    // values above 65535: mail.example.org:99999 fails, while mail.example.org:2525 gives port
    // 2525.
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(digits);
    if (port < 1 || port > 65535) return std::nullopt;
    return std::make_pair(server.substr(0, colon), static_cast<std::uint16_t>(port));
}

SendOutcome MailSender::Send(const MailRequest& request) const {
    if (!IsAcceptable(request)) return {false, MailError::InvalidArgument};
    const auto server = SplitServer(request.server, options_.defaultPort);
    if (!server) return {false, MailError::InvalidArgument};
    const std::vector<Endpoint> endpoints = options_.resolve(server->first, server->second);
    if (endpoints.empty()) return {false, MailError::InvalidArgument};

    SmtpConnection connection(options_.limits, options_.tls, options_.cleartextLogin);
    // Only the value 1 turns on log-in.
    if (request.useAuth == 1) connection.SetCredentials(request.user, request.password);
    if (!connection.Open(server->first, endpoints)) return {false, connection.lastError()};

    MailMessage message;
    // The name stays empty: the address alone is a valid mailbox, while the address
    // repeated as a display name is not.
    message.SetFrom(MailAddress("", request.from));
    message.AddTo(MailAddress("", request.to));
    message.SetSubject(request.subject);
    message.SetDate(MailDate::Now());
    message.SetMessageId(MailMessage::NewMessageId(DomainOf(request.from)));
    message.SetBody(request.body);

    const bool sent = connection.SendMessage(message);
    // Quit runs whether or not the send succeeded, and lastError is read after it, so the result
    // can reflect the QUIT step too.
    connection.Quit();
    return {sent, connection.lastError()};
}

}  // namespace paloma
