#pragma once

#include <string>
#include <vector>

#include "mailrun/mail_address.h"

namespace paloma {

// One plain-text message ready for the DATA step.
class MailMessage {
public:
    static constexpr const char* kMailer = "Paloma v2.0";

    void SetFrom(MailAddress from) { from_ = std::move(from); }
    void AddTo(MailAddress to) { to_.push_back(std::move(to)); }
    void SetSubject(std::string subject) { subject_ = std::move(subject); }
    void SetDate(std::string date) { date_ = std::move(date); }
    void SetMessageId(std::string messageId) { messageId_ = std::move(messageId); }

    // Line ends become CR LF; a body that is not plain ASCII or has lines over 998 bytes is
    // declared UTF-8 and sent quoted-printable. The stored form is dot-stuffed.
    void SetBody(std::string_view body);

    const MailAddress& from() const { return from_; }
    const std::vector<MailAddress>& to() const { return to_; }
    const std::string& subject() const { return subject_; }
    // The body as it goes out between the header and the end-of-data mark.
    const std::string& body() const { return body_; }

    // The header block, ending with the empty line.
    std::string BuildHeader() const;

    // A fresh "<random@domain>" identifier.
    static std::string NewMessageId(const std::string& domain);

private:
    MailAddress from_;
    std::string subject_;
    std::string mailer_ = kMailer;
    std::string body_;
    bool bodyIsAscii_ = true;
    std::vector<MailAddress> to_;
    std::string date_;
    std::string messageId_;
};

}  // namespace paloma
