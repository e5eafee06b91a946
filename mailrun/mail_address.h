#pragma once

#include <string>

namespace paloma {

// A mailbox: optional display name and the address itself.
class MailAddress {
public:
    MailAddress() = default;
    MailAddress(std::string name, std::string address)
        : name_(std::move(name)), address_(std::move(address)) {}

    const std::string& name() const { return name_; }
    const std::string& address() const { return address_; }

    // The header form: "name <address>" when there is a name, else the address alone. A name
    // that is not a plain run of words is quoted (RFC 5322 quoted-string) and one that is not
    // ASCII is sent as RFC 2047 encoded words, so the result is always a valid mailbox.
    std::string Formatted() const;

    // True when the address can stand between the angle brackets of MAIL FROM / RCPT TO and
    // alone in a header: no control characters, blanks, angle brackets or quotes that would
    // end the path early or add command parameters.
    static bool IsSafeAddress(const std::string& address);

private:
    std::string name_;
    std::string address_;
};

}  // namespace paloma
