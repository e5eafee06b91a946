#pragma once

#include <set>
#include <string>

#include "mailrun/smtp_reply.h"

namespace paloma {

// What a server announced in its EHLO reply.
class SmtpCapabilities {
public:
    // Reads the extension lines of a 250 EHLO reply (every line after the first).
    static SmtpCapabilities FromEhloReply(const SmtpReply& reply);

    bool startTls() const { return startTls_; }
    // True when the AUTH line (or the older "AUTH=" form) names the mechanism.
    bool offersAuth(const std::string& mechanism) const { return auth_.count(mechanism) > 0; }

private:
    bool startTls_ = false;
    std::set<std::string> auth_;
};

}  // namespace paloma
